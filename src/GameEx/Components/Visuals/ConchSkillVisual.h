#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "UI/Widget/ButtonWrap.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/LoadingBar.h"

// The conch gauge of the weekly challenge, placed on the level's screen above the HUD: a shell
// whose stage follows the fill (its full loop at 100 %), a bar under it, and a tap area that asks
// its owner, the conch skill, to fire. Taps are taken only between a round's finish and the next
// round's start.
class ConchSkillVisual : public GameObject {
public:
    static constexpr int kZOrder = 6;
    static constexpr double kX = 880, kY = 1630;
    ConchSkillVisual();

    engine::SkeletonNode* shell() const { return c_shell_.get(); }
    engine::LoadingBar* bar() const { return c_bar_.get(); }
    engine::Widget* touch_area() const { return c_touch_.get(); }
    bool full() const { return b_full_; }
    bool taps() const { return b_touch_on_; }

private:
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void on_update_fill(Message& message);
    void on_destroy(Message& message);
    void on_enable(Message& message);
    void on_disable(Message& message);
    void tap();

    engine::Ptr<engine::SkeletonNode> c_shell_;
    engine::Ptr<engine::Widget> c_touch_;
    engine::Ptr<engine::LoadingBar> c_bar_;
    engine::Ptr<ButtonWrap> c_button_;
    bool b_full_ = false;
    bool b_touch_on_ = true;
};
