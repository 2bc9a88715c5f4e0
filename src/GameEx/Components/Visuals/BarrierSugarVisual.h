#pragma once
#include "GameEx/Foundations/GameObject.h"

// The look of a wall: the pooled sprite named by "texture", shown on the wall's own node at the
// wall's "width" and "height" (it turns with the node). A texture set while the visual is not
// attached is only kept, so a wall shows its sprite once "texture" is set after it was built.
class BarrierSugarVisual : public GameObject {
public:
    static const HookTable& hook_table();
    BarrierSugarVisual();

    engine::Node* sprite() const { return c_sprite_.get(); }

private:
    void after_set_texture(Message& message);
    void after_set_width(Message& message);
    void after_set_height(Message& message);
    void fit_sprite(double width, double height);
    void on_destroy(Message& message);

    engine::Ptr<engine::Node> c_sprite_;
};
