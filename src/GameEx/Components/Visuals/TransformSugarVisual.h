#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the transform piece: its body in the skin of its colour, which follows every change
// at once, the change animation, and the report back to the piece 0.2 s into the change, when
// the piece takes its next colour.
class TransformSugarVisual : public SugarVisual {
public:
    static constexpr double kChangeTime = 0.2;
    static const HookTable& hook_table();
    TransformSugarVisual();

private:
    std::string color();
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
    void on_start_transform(Message& message);
};
