/*
 * Draws a bomb body and two digit skeletons, and counts down on its own copy of the number.
 * Setting "count_down" loads that copy, and each reduce message lowers it and redraws the digits.
 * The state string is both the name of the idle animation and the prefix of the touch, hold and
 * hint animations, so changing it switches the whole set. It changes once on the way down and goes
 * back on reset.
 */
#include "GameEx/Components/Visuals/TimingBombSugarVisual.h"

#include <algorithm>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace {
constexpr double kUnit = 64;
constexpr double kDigitScale = 0.85;
constexpr double kDigitOffset = 12;
constexpr int kDigitZ = 1;
constexpr int kSelectedZOrder = 999;
constexpr int kParticleZ = 9;
// The hint has its own track, so the touch and idle changes on track 0 do not replace it.
constexpr int kHintTrack = 1;
constexpr int kBlinkFrom = 5;

// Creates one digit, showing 0 until a count is set, and adds it as a child of the visual in front
// of the body, so it scales and moves with the bomb.
engine::Ptr<engine::SkeletonNode> digit_node(GameObject* parent, double x) {
    auto digit = engine::ptr_cast<engine::SkeletonNode>(
        parent->level().resources().get_resource_by_key("timing_bomb_number_spine"));
    ERROR_ASSERT(digit.get() != nullptr, "TimingBombSugarVisual: timing_bomb_number_spine is not a skeletal animation");
    digit->set_skin("0");
    digit->set_scale(kDigitScale);
    digit->set_position({x, 0});
    parent->add_child(digit.get(), kDigitZ);
    return digit;
}

// A small hop and wobble each time the number changes.
void bounce(engine::SkeletonNode& digit) {
    using namespace engine;
    // A number can change while the last bounce still runs. The moves and turns below are
    // relative, so a digit stopped in mid-hop would stay up to 4 units high or tilted; scale,
    // rotation and height are therefore put back first. The x is kept because it is the digit's
    // column.
    digit.stop_all_actions();
    digit.set_scale(kDigitScale);
    digit.set_rotation(0);
    digit.set_position({digit.position().x, 0});
    auto scale = Sequence::create(ScaleTo::create(0.1, 1.0), ScaleTo::create(0.2, kDigitScale));
    // Up 4 and down 4, over 0.3 seconds like the scaling.
    auto hop = Sequence::create(MoveBy::create(0.05, {0, 4}), DelayTime::create(0.15), MoveBy::create(0.1, {0, -4}));
    // The turns add up to zero (-5 + 10 - 10 + 10 - 5), so the digit ends upright after 0.5
    // seconds.
    auto wobble = Sequence::create(RotateBy::create(0.1, -5), RotateBy::create(0.1, 10), RotateBy::create(0.1, -10),
                                   RotateBy::create(0.1, 10), RotateBy::create(0.1, -5));
    digit.run_action(Spawn::create(scale, hop, wobble).get());
}
}  // namespace

const HookTable& TimingBombSugarVisual::hook_table() {
    // Built once, on top of GameObject's rows, so the radius and colour hooks have to be listed
    // here too.
    static const HookTable table(
        GameObject::hook_table(),
        {{"after_set_radius", handler_of<&TimingBombSugarVisual::after_set_radius>()},
         {"after_set_color", handler_of<&TimingBombSugarVisual::after_set_color>()},
         {"after_set_count_down", handler_of<&TimingBombSugarVisual::after_set_count_down>()}});
    return table;
}

TimingBombSugarVisual::TimingBombSugarVisual() : SugarVisual("timing_bomb_sugar_spine") {
    use_hooks(hook_table());
    body()->set_animation(0, s_state_, true);
    // Units stand 12 to the right of the centre, tens 12 to the left.
    c_units_ = digit_node(this, kDigitOffset);
    c_tens_ = digit_node(this, -kDigitOffset);
    // Takes the shared rows as a copy and appends the bomb's own, so one call registers them
    // together.
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(),
                {{msg::kSelected, {handler_of<&TimingBombSugarVisual::on_selected>(), nullptr}},
                 {msg::kUnselected, {handler_of<&TimingBombSugarVisual::on_unselected>(), nullptr}},
                 {msg::kRemoveStarted, {handler_of<&TimingBombSugarVisual::on_remove_started>(), nullptr}},
                 {msg::kHighlightOn, {handler_of<&TimingBombSugarVisual::on_highlight_on>(), nullptr}},
                 {msg::kHighlightOff, {handler_of<&TimingBombSugarVisual::on_highlight_off>(), nullptr}},
                 {msg::kReduceCount, {handler_of<&TimingBombSugarVisual::on_reduce_count>(), nullptr}},
                 {msg::kDestroy, {handler_of<&TimingBombSugarVisual::on_destroy>(), nullptr}},
                 {msg::kReset, {handler_of<&TimingBombSugarVisual::on_reset>(), nullptr}}});
    register_listeners_with_config(rows);
    register_properties_with_config({{prop::kRadius, 1}, {prop::kColor, "red"}, {prop::kCountDown, 10}});
}

std::string TimingBombSugarVisual::color() { return get_property("color")->x_value.to_string(); }

void TimingBombSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number() / kUnit);
}

void TimingBombSugarVisual::after_set_color(Message& message) {
    body()->set_skin(message.property()->x_new_value.to_string());
}

void TimingBombSugarVisual::after_set_count_down(Message& message) {
    // A negative value counts as 0, and so does one that cannot be read as a whole number.
    n_count_ = std::max(0, message.property()->x_new_value.to_int(0));
    redraw_digits();
}

// 37 gives the skins "7" and "3", and 5 gives "5" and "0". Above 99 only the last two digits show,
// so 123 reads 23.
void TimingBombSugarVisual::redraw_digits() {
    c_units_->set_skin(std::to_string(n_count_ % 10));
    c_tens_->set_skin(std::to_string(n_count_ / 10 % 10));
    bounce(*c_units_);
    bounce(*c_tens_);
}

void TimingBombSugarVisual::on_selected(Message&) {
    body()->set_skin(color());
    // The touch plays once and the hold queued behind it loops until on_unselected sets the idle
    // animation again.
    body()->set_animation(0, s_state_ + "_touch", false);
    body()->add_animation(0, s_state_ + "_hold", true);
    // Saved before the lift, since on_unselected puts this value back.
    n_owner_z_order_ = owner()->local_z_order();
    owner()->set_local_z_order(kSelectedZOrder);
    for (auto* digit : {c_units_.get(), c_tens_.get()}) {
        digit->set_animation(0, "number_touch", false);
        digit->add_animation(0, "number_hold", true);
    }
}

void TimingBombSugarVisual::on_unselected(Message&) {
    body()->set_skin(color());
    body()->set_animation(0, s_state_, true);
    for (auto* digit : {c_units_.get(), c_tens_.get()}) digit->set_animation(0, "number", true);
    owner()->set_local_z_order(n_owner_z_order_);
}

void TimingBombSugarVisual::on_remove_started(Message&) {
    body()->set_skin(color());
    for (const char* key : {"normal_remove_particle_1", "normal_remove_particle_2", "normal_remove_particle_3"})
        add_particle(key, kParticleZ);
}

// The name follows the state at the time of the message: "zhadan_shan" while calm, "shan_shan"
// once blinking.
void TimingBombSugarVisual::on_highlight_on(Message&) { body()->set_animation(kHintTrack, s_state_ + "_shan", true); }

void TimingBombSugarVisual::on_highlight_off(Message&) {
    body()->set_animation(kHintTrack, s_state_ + "_shan_end", false);
}

void TimingBombSugarVisual::on_reduce_count(Message&) {
    // Lowers only the visual's own number; the "count_down" property is not written here. At 0 it
    // stays 0, though the digits still bounce.
    n_count_ = std::max(0, n_count_ - 1);
    // Holds on the step from 6 to 5. The state test stops a second report if the count is set
    // higher again and comes back to 5 without a reset.
    if (n_count_ == kBlinkFrom && s_state_ == "zhadan") {
        s_state_ = "shan";
        body()->set_animation(0, s_state_, true);
        if (GameObject* scene = game_scene())
            scene->send_message(MessagePool::get_free_ex(msg::kTimingbombReady, "", Message::N_TUNNEL, this));
    }
    redraw_digits();
}

void TimingBombSugarVisual::on_destroy(Message& message) {
    // The digits are nodes of this class, so they come off here before the base takes off the
    // body.
    c_units_->remove_from_parent();
    c_tens_->remove_from_parent();
    SugarVisual::on_destroy(message);
}

// Back to calm, which also lets the blink and its message to the scene happen again. The count is
// left as it is.
void TimingBombSugarVisual::on_reset(Message&) {
    s_state_ = "zhadan";
    body()->set_animation(0, s_state_, true);
}
