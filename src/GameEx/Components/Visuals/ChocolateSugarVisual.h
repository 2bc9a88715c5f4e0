#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of chocolate: it grows in ("barrier_102_2") and idles; when it spreads it turns to the
// piece it eats, bites, and leaves a copy of that piece behind the pieces for 22 frames while the
// new chocolate grows over it. Scaled to radius / 65.
class ChocolateSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    ChocolateSugarVisual();

private:
    void after_set_radius(Message& message);
    void on_remove_started(Message& message);
    void on_affect_animation(Message& message);
    void on_grow(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
};
