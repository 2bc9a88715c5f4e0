#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the mystery piece: a box in the skin of its colour that opens when the piece is
// removed and, 7 frames later, ends its owner's removal so that what it holds comes out after the
// opening. The round is held while the box opens.
class RandomSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    RandomSugarVisual();

private:
    std::string color();
    void after_set_color(Message& message);
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
};
