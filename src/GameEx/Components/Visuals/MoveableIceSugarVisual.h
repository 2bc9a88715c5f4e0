#pragma once
#include "GameEx/Components/Visuals/LayeredSugarVisual.h"

// The look of moveable ice, a cookie: "cookie" with one layer, the darker "cookie2" with more,
// scaled to radius / 60; crumbs fly off at every lost layer and once more on removal.
class MoveableIceSugarVisual : public LayeredSugarVisual {
public:
    static const HookTable& hook_table();
    MoveableIceSugarVisual();

protected:
    std::string skin_for(int layers) const override;
    void lost_layer() override;

private:
    void after_set_radius(Message& message);
    void on_remove_started(Message& message);
};
