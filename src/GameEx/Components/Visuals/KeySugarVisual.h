#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the key, a cake: a still body scaled to width and height / 150. Its collection is
// shown by the goal flight, not here.
class KeySugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    KeySugarVisual();

private:
    void after_set_width(Message& message);
    void after_set_height(Message& message);
};
