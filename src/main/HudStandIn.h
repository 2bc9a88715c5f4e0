#pragma once
#include "GameEx/Foundations/GameObject.h"

// What a run without the HUD still needs of it: the scene component that reports, one frame
// after a removal or the level's end, that no goal flight is in the air
// ("all_target_animation_finish"), as the HUD does once its flights have landed; a boss level
// thus plays its boss's death and ends.
class HudStandIn : public GameObject {
public:
    HudStandIn();
    ~HudStandIn() override;

private:
    void on_flights_due(Message& message);
};
