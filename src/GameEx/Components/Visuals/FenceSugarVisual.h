#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of a fence: a cage over its host, scaled to the host's radius / 64, that breaks apart
// at the host's place when the fence absorbs its hit. Made by the fence itself, outside the pools.
class FenceSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    FenceSugarVisual();

private:
    void after_set_radius(Message& message);
    void on_start_remove(Message& message);
    void on_append_to(Message& message);
};
