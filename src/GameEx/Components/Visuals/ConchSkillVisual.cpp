/*
 * Shows a skill's charge as a shell and a bar, and turns taps into a start message to the owner.
 * The constructor builds the nodes, and assembling places the whole visual under the level's root.
 * Each fill update picks the shell's stage and runs the bar to the new percent with BarTo. A
 * single flag, switched by the enable, disable and round messages, decides whether a tap is passed
 * on.
 */
#include "GameEx/Components/Visuals/ConchSkillVisual.h"

#include <algorithm>
#include <string>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr double kBarTime = 0.1;
const engine::Size kTouchSize(400, 300), kBarSize(200, 26);
const engine::Vec2 kShellAt(-50, -50), kBarAt(-45, -145), kFrameAt(-45, -150);

// A progress bar has no action of its own: one that runs the percent from where it is.
class BarTo : public engine::FiniteTimeAction {
public:
    BarTo(double duration, double to) : FiniteTimeAction(duration), to_(to) {}
    void start_with_target(engine::Node* target) override {
        FiniteTimeAction::start_with_target(target);
        // The start value is read when the action begins, not when it is made, so the bar goes on
        // from where an earlier run left it. On a target that is no bar, the action does nothing.
        if (auto* bar = dynamic_cast<engine::LoadingBar*>(target)) from_ = bar->percent();
    }
    void update(double t) override {
        // With t from 0 to 1 this is a straight line: from 25 to 50, halfway gives 37.5.
        if (auto* bar = dynamic_cast<engine::LoadingBar*>(target())) bar->set_percent(from_ + (to_ - from_) * t);
    }

protected:
    // from_ is not copied because the clone reads its own when it starts.
    BarTo* do_clone() const override { return new BarTo(duration_, to_); }

private:
    double from_ = 0, to_;
};
}  // namespace

ConchSkillVisual::ConchSkillVisual() {
    ResourceManagerEx& cache = level().resources();
    c_shell_ = engine::ptr_cast<engine::SkeletonNode>(cache.get_resource_by_key("conch_skill_spine", true));
    // The shell may be null. Touch area and bar are built all the same, and later uses of the
    // shell check for it.
    if (c_shell_) {
        c_shell_->set_position(kShellAt);
        c_shell_->set_animation(0, "shell_1", true);
        add_child(c_shell_.get(), 1);
    }
    c_touch_ = engine::Widget::create();
    c_touch_->set_content_size(kTouchSize);
    c_touch_->set_anchor_point({0.5, 0.5});
    add_child(c_touch_.get(), 1);
    c_button_ = ButtonWrap::create();
    c_button_->wrap(c_touch_.get(), ButtonWrap::NORMAL);
    c_button_->addTouchEndCallback([this] { tap(); });
    // The bar is made from the resource's first file, so its entry must list at least one.
    c_bar_ = engine::LoadingBar::create(cache.get_resource_info_by_key("skill_progress_bar").files.front(), 0);
    c_bar_->set_content_size(kBarSize);
    c_bar_->set_anchor_point({0.5, 0.5});
    c_bar_->set_color({120, 220, 255});
    c_bar_->set_position(kBarAt);
    add_child(c_bar_.get(), 2);
    if (auto frame = cache.get_resource_by_key("skill_progress_frame", true)) {
        frame->set_position(kFrameAt);
        frame->set_scale_x(1.03);
        frame->set_scale_y(1.07);
        frame->set_opacity(180);
        add_child(frame.get(), 1);
    }
    // The level's screen may not run yet when the skill is put together: the level's start places it.
    register_listeners_with_config({{msg::kAssemble, {handler_of<&ConchSkillVisual::on_assemble>(), nullptr}},
                                    {msg::kRun, {handler_of<&ConchSkillVisual::on_assemble>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&ConchSkillVisual::on_disassemble>(), nullptr}},
                                    {msg::kUpdateFill, {handler_of<&ConchSkillVisual::on_update_fill>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&ConchSkillVisual::on_destroy>(), nullptr}},
                                    {msg::kEnable, {handler_of<&ConchSkillVisual::on_enable>(), nullptr}},
                                    {msg::kDisable, {handler_of<&ConchSkillVisual::on_disable>(), nullptr}},
                                    {msg::kRoundStart, {handler_of<&ConchSkillVisual::on_disable>(), nullptr}},
                                    {msg::kRoundFinish, {handler_of<&ConchSkillVisual::on_enable>(), nullptr}}});
}

void ConchSkillVisual::on_assemble(Message&) {
    engine::Node* root = SkillEffects::level_root(*this);
    // Bound to both kAssemble and kRun. Without a root the call does nothing and the later message
    // tries again; once placed, a second call leaves the visual alone.
    if (!root || parent() == root) return;
    // A node has one parent at a time, so it leaves the old one before it joins the root.
    remove_from_parent();
    set_position({kX, kY});
    root->add_child(this, kZOrder);
}

void ConchSkillVisual::on_disassemble(Message&) { remove_from_parent(); }

void ConchSkillVisual::on_update_fill(Message& message) {
    // The message carries a fraction: 0.3 becomes 30 percent, and a value that is no number counts
    // as 0.
    const double p = message.x_param.to_number(0) * 100;
    if (c_shell_) {
        if (p >= 100) {
            // The full loop is set only on the change to full, so further updates at 100 or more
            // do not restart it.
            if (!b_full_) c_shell_->set_animation(0, "shell_5", true);
            b_full_ = true;
        } else {
            // One stage for each 25 percent: 0 gives shell_1, 30 gives shell_2 and 99 gives
            // shell_4. Negative values are raised to 0 and stay at shell_1.
            const int stage = 1 + static_cast<int>(std::max(0.0, p) / 25);
            c_shell_->set_animation(0, "shell_" + std::to_string(stage), false);
            b_full_ = false;
        }
        // Plays on track 1, so the stage on track 0 keeps running beneath it.
        c_shell_->set_animation(1, "pop", false);
    } else {
        b_full_ = p >= 100;
    }
    // An unfinished run must stop first, or two actions would write the percent in turn. The new
    // one starts from the percent reached, and its goal is kept within 0 to 100.
    c_bar_->stop_all_actions();
    c_bar_->run_action(engine::make<BarTo>(kBarTime, std::min(100.0, std::max(0.0, p))).get());
}

void ConchSkillVisual::on_destroy(Message&) {
    if (c_shell_) c_shell_->remove_from_parent();
    // With the reference cleared, a later fill update takes the branch without a shell and moves
    // only the bar.
    c_shell_ = nullptr;
}

// kRoundFinish also comes here and kRoundStart goes to on_disable(). They share one flag, so the
// latest of the four messages wins.
void ConchSkillVisual::on_enable(Message&) { b_touch_on_ = true; }

void ConchSkillVisual::on_disable(Message&) { b_touch_on_ = false; }

void ConchSkillVisual::tap() {
    // Taps during a round, or while the visual has no owner, are dropped and not kept for later.
    if (!b_touch_on_ || !owner()) return;
    SceneMail::send(owner(), msg::kConchSkillStart, engine::Value(), Message::N_DIRECT, this);
}
