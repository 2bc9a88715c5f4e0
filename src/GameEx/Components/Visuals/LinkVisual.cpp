/*
 * Keeps a row of pooled nodes in step with a chain of game objects, one node for each neighbouring
 * pair. An update message stores the chain and redraws at once; assembling starts a timer that
 * redraws from the same stored chain, so the line follows moving pieces without further messages.
 * A second timer, if the style asks for it, plays the line animation on one segment after another.
 * Subclasses change the look through the style, prepare and place.
 */
#include "GameEx/Components/Visuals/LinkVisual.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Components/Visuals/VisualProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/Function.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kRefresh = "link_visual_refresh";
constexpr const char* kPulse = "link_visual_pulse";
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

LinkVisual::LinkVisual() : LinkVisual(Style{"link_line_spine", true}) {}

LinkVisual::LinkVisual(const Style& style) : style_(style) {
    register_listeners_with_config({{msg::kUpdateVisual, {handler_of<&LinkVisual::on_update_visual>(), nullptr}},
                                    {msg::kAssemble, {handler_of<&LinkVisual::on_assemble>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&LinkVisual::on_disassemble>(), nullptr}}});
    register_properties_with_config({{prop::kAnimationMoveInterval, 0.2}});
}

LinkVisual::~LinkVisual() {
    // The timers call back into this object, so they must stop before it goes. The segments were
    // handed to the scene and have to be taken off one by one.
    scheduler().unschedule_all_for(this);
    for (auto& s : t_segments_) s->remove_from_parent();
}

void LinkVisual::on_update_visual(Message& message) {
    // Anything but a table counts as an empty chain, which makes the refresh take every segment
    // off.
    t_chain_ = message.x_param.is_table() ? message.x_param : engine::Value::table();
    refresh();
}

void LinkVisual::on_assemble(Message&) {
    scheduler().schedule(this, kRefresh, [this](double) { refresh(); }, kRefreshInterval);
    if (style_.pulse) scheduler().schedule(this, kPulse, [this](double dt) { pulse(dt); }, kRefreshInterval);
}

void LinkVisual::on_disassemble(Message&) {
    scheduler().unschedule(this, kRefresh);
    scheduler().unschedule(this, kPulse);
}

void LinkVisual::refresh() {
    const std::vector<engine::Value> chain = t_chain_.as_table().sequence();
    // The guard keeps an empty chain from wrapping the unsigned size. Four pieces give 3 pairs,
    // one piece gives 0.
    const std::size_t pairs = chain.size() > 1 ? chain.size() - 1 : 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        auto* a = chain[i].as<GameObject>();
        auto* b = chain[i + 1].as<GameObject>();
        if (!a || !b) continue;
        if (i >= t_segments_.size()) {
            engine::Ptr<engine::Node> segment = level().resources().get_resource_by_key(style_.segment_key);
            segment->set_local_z_order(kSegmentZOrder);
            prepare(*segment);
            SceneMail::send(game_scene(), msg::kNormalAddChild, segment, Message::N_DIRECT, this);
            t_segments_.push_back(segment);
        }
        place(*t_segments_[i], a->position(), b->position());
    }
    while (t_segments_.size() > pairs) {
        t_segments_.back()->remove_from_parent();
        t_segments_.pop_back();
    }
}

void LinkVisual::prepare(engine::Node&) {}

void LinkVisual::place(engine::Node& segment, const engine::Vec2& from, const engine::Vec2& to) {
    segment.set_position({(from.x + to.x) / 2, (from.y + to.y) / 2});
    segment.set_rotation(Function::caculate_angle(to - from));
}

// The timer starts at 0, so the first tick already steps. A step sets the full interval anew: with
// ticks of 0.033 s and an interval of 0.2 s, 6 ticks leave 0.002 s and the 7th steps. With 3
// segments the index goes 1, 2, 3, then one silent step resets it to 0; the same branch catches an
// index left too high by a shortened chain.
void LinkVisual::pulse(double dt) {
    n_pulse_timer_ -= dt;
    if (n_pulse_timer_ > 0) return;
    ++n_pulse_index_;
    if (n_pulse_index_ <= static_cast<int>(t_segments_.size())) {
        if (auto* line = dynamic_cast<engine::SkeletonNode*>(t_segments_[n_pulse_index_ - 1].get()))
            line->set_animation(0, "line", false);
    } else {
        n_pulse_index_ = 0;
    }
    n_pulse_timer_ = get(prop::kAnimationMoveInterval).to_number(0.2);
}
