/*
 * Registers a touch listener on an invisible node and passes what it hears to the owner and the
 * scene. The run message moves that node into the level's scene, and the raise and resume messages
 * change its order there. Each gesture passes through on_began, on_moved and on_ended, which share
 * b_stopped_ to know whether the owner has silenced it. Two constructors exist so that a derived
 * class can take the touch handling without the round messages or the range.
 */
#include "GameEx/Components/InputHandlers/TouchComponent.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/InputHandlers/InputMessages.h"
#include "GameEx/Components/InputHandlers/InputProperties.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

namespace {
engine::EventRouter& events() { return engine::Director::instance().event_dispatcher(); }

// Because "enable" is false, the rectangle restricts nothing until a range event replaces it.
engine::Value default_range() {
    return engine::Value::record({{"x", 500}, {"y", 800}, {"width", 200}, {"height", 200}, {"enable", false}});
}

// The engine scene of the running level: the game scene's own, else (a stand-in board) the
// running one.
engine::Node* level_scene(const GameObject& asker) {
    if (auto* scene = dynamic_cast<GameScene*>(asker.game_scene())) return scene->engine_scene();
    return engine::Director::instance().running_scene();
}
}  // namespace

// The delegated constructor has already registered the common listeners; this one adds what only
// the ranged form needs.
TouchComponent::TouchComponent() : TouchComponent(Mode{false, true, kListenerZOrder}) {
    register_listeners_with_config({{msg::kRoundStart, {handler_of<&TouchComponent::on_disable>(), nullptr}},
                                    {msg::kRoundFinish, {handler_of<&TouchComponent::on_enable>(), nullptr}}});
    register_properties_with_config({{prop::kEnable, true}, {prop::kMoveRange, default_range()}});
}

TouchComponent::TouchComponent(const Mode& mode) : mode_(mode), c_node_(engine::Node::create()) {
    c_node_->set_local_z_order(mode.initial_z_order);
    engine::TouchListener listener;
    listener.swallow = mode.swallow;
    // The callbacks hold a bare this, which is why the destructor removes the listener. An end and
    // a cancel share one path and differ only in the message name.
    listener.on_began = [this](const engine::Touch& t) { return on_began(t); };
    listener.on_moved = [this](const engine::Touch& t) { on_moved(t); };
    listener.on_ended = [this](const engine::Touch& t) { on_ended(t, msg::kTouchUp); };
    listener.on_cancelled = [this](const engine::Touch& t) { on_ended(t, msg::kTouchCancel); };
    n_touch_listener_ = events().add_touch_listener(c_node_.get(), std::move(listener));
    register_listeners_with_config(common_listeners());
}

TouchComponent::~TouchComponent() {
    if (n_touch_listener_) events().remove_listener(n_touch_listener_);
    if (n_range_listener_) events().remove_listener(n_range_listener_);
    if (c_node_) c_node_->remove_from_parent();
}

ListenerConfig TouchComponent::common_listeners() {
    return {{msg::kRun, {handler_of<&TouchComponent::on_run>(), nullptr}},
            {msg::kStopTouch, {handler_of<&TouchComponent::on_stop>(), nullptr}},
            {msg::kRaisePriority, {handler_of<&TouchComponent::on_raise_priority>(), nullptr}},
            {msg::kResumePriority, {handler_of<&TouchComponent::on_resume_priority>(), nullptr}},
            {msg::kDisassemble, {handler_of<&TouchComponent::on_disassemble>(), nullptr}},
            {msg::kDestroy, {handler_of<&TouchComponent::on_destroy>(), nullptr}},
            {msg::kAssemble, {}}};
}

// x and y are the centre of the rectangle, not a corner. The default range of 200 by 200 at (500,
// 800) spans 400 to 600 across and 700 to 900 up, so (401, 800) is inside and (400, 800) is not.
bool TouchComponent::is_touch_in_range(const engine::Value& range, const engine::Vec2& p) {
    const double x = range["x"].to_number(), y = range["y"].to_number();
    const double hw = range["width"].to_number() / 2, hh = range["height"].to_number() / 2;
    return p.x > x - hw && p.x < x + hw && p.y > y - hh && p.y < y + hh;
}

// Without a range in the mode, or with its "enable" off, no point counts as outside.
bool TouchComponent::outside_range(const engine::Vec2& p) {
    if (!mode_.has_range) return false;
    const engine::Value range = get(prop::kMoveRange);
    return range["enable"].truthy() && !is_touch_in_range(range, p);
}

void TouchComponent::report(const Name& name, const engine::Vec2& p, bool to_scene) {
    // Holds a reference for the length of the call, so a receiver that lets go of this component
    // cannot free it between the two sends.
    engine::Ptr<GameObject> keep(this);
    if (to_scene) SceneMail::send(game_scene(), name);
    SceneMail::send(owner(), name, PhysicsValues::from_point(p), Message::N_DIRECT, this);
}

// Returning false declines the touch, so its later moves and end do not arrive here.
bool TouchComponent::on_began(const engine::Touch& touch) {
    if (!get(prop::kEnable).truthy() || outside_range(touch.location)) return false;
    // Cleared before the report: a receiver may answer the touch down with "stop_touch", and
    // clearing it afterwards would lose that request.
    b_stopped_ = false;
    report(msg::kTouchDown, touch.location, true);
    return true;
}

void TouchComponent::on_moved(const engine::Touch& touch) {
    // A move outside the range is dropped, but the gesture lives on and moves are reported again
    // once the finger is back inside.
    if (b_stopped_ || outside_range(touch.location)) return;
    report(msg::kTouchMove, touch.location, false);
}

void TouchComponent::on_ended(const engine::Touch& touch, const Name& name) {
    // The end of a stopped gesture is swallowed and uses up the stop. Any other end is reported
    // wherever the finger is, even outside the range, so the owner can close what the touch down
    // opened.
    if (b_stopped_) {
        b_stopped_ = false;
        return;
    }
    report(name, touch.location, true);
}

void TouchComponent::on_run(Message&) {
    engine::Node* scene = level_scene(*this);
    if (!scene || !c_node_) return;
    // The node is detached first because it may still hang in another parent; adding it again
    // gives it the listener order in place of the initial one.
    c_node_->remove_from_parent();
    scene->add_child(c_node_.get(), kListenerZOrder);
    // The id is tested so that a second run does not add a second range listener.
    if (mode_.has_range && !n_range_listener_)
        n_range_listener_ = events().add_custom_listener(
            "modify_touch_range",
            [this](engine::EventCustom& e) {
                // The range may come wrapped under "param" or be the event's data itself.
                const engine::Value param = e.data.is_table() && e.data["param"].is_table() ? e.data["param"] : e.data;
                set(prop::kMoveRange, param);
            },
            c_node_.get());
}

// This refuses new touches only; a gesture already begun still reports its moves and its end.
void TouchComponent::on_disable(Message&) { set(prop::kEnable, false); }
void TouchComponent::on_enable(Message&) { set(prop::kEnable, true); }
void TouchComponent::on_stop(Message&) { b_stopped_ = true; }
void TouchComponent::on_raise_priority(Message&) {
    if (!c_node_) return;
    // Among equal z orders the newest arrival is asked first: come again, above a tutorial
    // overlay of the same order that is already on screen.
    engine::Ptr<engine::Node> node = c_node_;
    if (engine::Node* parent = node->parent()) {
        node->remove_from_parent(false);
        parent->add_child(node.get(), kRaisedZOrder);
    } else {
        node->set_local_z_order(kRaisedZOrder);
    }
}
// Lowers the order in place, without taking the node out of its parent.
void TouchComponent::on_resume_priority(Message&) {
    if (c_node_) c_node_->set_local_z_order(kListenerZOrder);
}

void TouchComponent::on_disassemble(Message&) {
    if (n_range_listener_) events().remove_listener(n_range_listener_);
    // A zero id lets a later run register the range listener anew and keeps the destructor from
    // removing it twice. The touch listener is kept, so the component can be put to use again.
    n_range_listener_ = 0;
    if (c_node_) c_node_->remove_from_parent();
}

void TouchComponent::on_destroy(Message&) {
    if (n_touch_listener_) events().remove_listener(n_touch_listener_);
    n_touch_listener_ = 0;
    if (c_node_) c_node_->remove_from_parent();
    // With the node gone, later run, raise and resume messages do nothing.
    c_node_ = nullptr;
}
