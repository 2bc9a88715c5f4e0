#pragma once
#include <string>

#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of a normal piece: its body in the skin of the piece's colour ("_face" while selected),
// scaled to radius / 64, with the touch, hold and hint animations and three removal particles left
// where the piece was.
class NormalSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    NormalSugarVisual();

private:
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
    std::string color();

};
