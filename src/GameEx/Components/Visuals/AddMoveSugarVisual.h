#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The add-move piece's look in its colour; its removal bursts like a normal piece's and ends at
// once, so the piece's reward flight starts while the burst plays on.
class AddMoveSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    AddMoveSugarVisual();

private:
    void after_set_radius(Message& message);
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    std::string color();
};
