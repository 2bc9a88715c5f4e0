#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/anim/SkeletonNode.h"

// The look of a normal piece: a skeletal body in the skin of the piece's colour ("_face" while
// selected), scaled to radius / 64, with the touch, hold and hint animations and three removal
// particles handed to the scene's effect layer where the piece was.
class NormalSugarVisual : public GameObject {
public:
    static const HookTable& hook_table();
    NormalSugarVisual();

    engine::SkeletonNode* body() const { return c_body_.get(); }

private:
    void after_set_radius(Message& message);
    void after_set_color(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
    void on_destroy(Message& message);
    std::string color();

    engine::Ptr<engine::SkeletonNode> c_body_;
    // The owner's z order before it was lifted above its neighbours.
    int n_owner_z_order_ = 0;
    // Set while the hint loop plays; a second "highlight_on" does not restart it.
    bool b_highlighted_ = false;
};
