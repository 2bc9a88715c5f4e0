#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the reward bag: the hint, and an opening that ends its owner's removal 20 frames
// later, holding the round meanwhile. Scaled to radius / 60.
class RewardBagSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    RewardBagSugarVisual();

private:
    void after_set_radius(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
};
