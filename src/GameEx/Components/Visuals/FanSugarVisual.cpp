/*
 * Builds a ring of blade nodes whenever the volume is set and paints them one by one as colours
 * arrive. The effects never move the real blades: copy_of puts a look-alike into the game scene,
 * and the fill and removal handlers each give it actions that end in its removal. The blade list
 * and the 1-based counter of painted blades are the shared state. A volume has to be set before
 * colours can be shown, and a reset puts the counter back to 0.
 */
#include "GameEx/Components/Visuals/FanSugarVisual.h"

#include <cstdlib>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/MusicManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseCurves.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using engine::Value;

namespace {
constexpr double kUnit = 80;
// The centre lies above the blades. The removal burst takes the same order in the scene, where the
// copies use the blades' lower one.
constexpr int kCentreZ = 9;
constexpr int kLeafZ = 1;
// The copy has faded out after 0.4 s and is removed at 0.5 s, so it is already invisible when it
// goes.
constexpr double kSpinOut = 0.4;
constexpr double kSpinOutLife = 0.5;
constexpr double kFlyOffTurn = 1080;
constexpr double kFlyOffTime = 1.5;
constexpr double kGoAfter = 0.5;
constexpr double kGoStep = 0.099;

// Clears the tracks, opacity, scale and rotation so that a caller starts from a known state
// whatever the node showed when it was handed out. A resource that is no skeletal animation trips
// the assertion.
engine::Ptr<engine::SkeletonNode> leaf_node(const GameObject& asker) {
    auto node = engine::ptr_cast<engine::SkeletonNode>(asker.level().resources().get_resource_by_key("fan_sugar_spine"));
    ERROR_ASSERT(node.get() != nullptr, "FanSugarVisual: fan_sugar_spine is not a skeletal animation");
    node->clear_tracks();
    node->set_opacity(255);
    node->set_scale(1.0);
    node->set_rotation(0);
    return node;
}
}  // namespace

const HookTable& FanSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_volume", handler_of<&FanSugarVisual::after_set_volume>()},
                                  {"after_set_radius", handler_of<&FanSugarVisual::after_set_radius>()}});
    return table;
}

FanSugarVisual::FanSugarVisual() : SugarVisual("fan_sugar_spine", kCentreZ, 1) {
    // The hooks go in before the properties are registered below, so that the default radius of 60
    // can already set the scale.
    use_hooks(hook_table());
    body()->clear_tracks();
    body()->set_animation(0, "center", false);
    // Its own "destroy" row replaces the attachment's.
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(), {                           {msg::kFillColor, {handler_of<&FanSugarVisual::on_fill_color>(), nullptr}},
                           {msg::kRemoveStarted, {handler_of<&FanSugarVisual::on_remove_started>(), nullptr}},
                           {msg::kDestroy, {handler_of<&FanSugarVisual::on_destroy>(), nullptr}},
                           {msg::kReset, {handler_of<&FanSugarVisual::on_reset>(), nullptr}}});
    register_listeners_with_config(rows);
    register_properties_with_config({{prop::kVolume, 0}, {prop::kRadius, 60}});
}

// The volume may be stored as text or as a number; text without leading digits counts as 0.
int FanSugarVisual::volume() {
    const Value v = get_property("volume")->x_value;
    return v.is_string() ? std::atoi(v.as_string().c_str()) : v.to_int(0);
}

// The index starts at 1. Four blades are turned by 45 degrees: index 1 gives 45 + 90 = 135 and
// index 4 gives 405, which is 45 again. Three blades stand at 120, 240 and 360. The check on the
// volume also keeps the division away from zero.
double FanSugarVisual::leaf_angle(int index) {
    const int v = volume();
    if (v <= 0) return 0;
    return (v == 4 ? 45.0 : 0.0) + index * 360.0 / v;
}

// Only detaches the nodes; the list keeps its entries, and after_set_volume is the one that
// empties it.
void FanSugarVisual::clear_leaves() {
    for (auto& leaf : t_leaves_) leaf.node->remove_from_parent();
}

void FanSugarVisual::after_set_volume(Message& message) {
    // Detaching needs the stored nodes, so it comes before the list is emptied. Otherwise the old
    // blades would stay among the children beside the new ones.
    clear_leaves();
    t_leaves_.clear();
    const Value v = message.property()->x_new_value;
    const int count = v.is_string() ? std::atoi(v.as_string().c_str()) : v.to_int(0);
    for (int i = 1; i <= count; ++i) {
        auto node = leaf_node(*this);
        node->set_skin("none_" + std::to_string(count));
        // This has to agree with leaf_angle, which turns the copies; if the two differ, a copy no
        // longer starts exactly over its blade.
        node->set_rotation((count == 4 ? 45.0 : 0.0) + i * 360.0 / count);
        node->set_animation(0, "roll", true);
        node->set_position({0, 0});
        add_child(node.get(), kLeafZ);
        t_leaves_.push_back({node, ""});
    }
}

// Radius 80 is drawn at scale 1, so the default of 60 gives 0.75. The blades are children and
// shrink along with the centre.
void FanSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

// The copy is a child of the scene and not of this view, so it inherits nothing: scale, angle and
// the owner's position are set by hand. Without an owner it is placed at a default Vec2. The
// caller must run an action that removes it, as nothing here keeps track of it.
engine::Ptr<engine::SkeletonNode> FanSugarVisual::copy_of(const Leaf& leaf, int index) {
    auto copy = leaf_node(*this);
    copy->set_scale(scale_x());
    copy->set_skin(leaf.skin_name);
    copy->set_rotation(leaf_angle(index));
    copy->set_position(owner() ? owner()->position() : engine::Vec2());
    copy->set_animation(0, "roll", true);
    copy->set_local_z_order(kLeafZ);
    SceneMail::send(game_scene(), msg::kNormalAddChild, copy, Message::N_DIRECT, this);
    return copy;
}

void FanSugarVisual::on_fill_color(Message& message) {
    // The counter moves first, so the first colour has number 1 and paints entry 0. Colours beyond
    // the last blade are still counted but paint nothing.
    ++n_current_leaf_;
    if (n_current_leaf_ > static_cast<int>(t_leaves_.size())) return;
    Leaf& leaf = t_leaves_[static_cast<std::size_t>(n_current_leaf_ - 1)];
    // The skin name joins the colour and the number of blades: colour 2 on a flower of four gives
    // "2_4". It is stored because the removal copies need it again.
    leaf.skin_name = message.x_param.to_string() + "_" + std::to_string(volume());
    leaf.node->set_skin(leaf.skin_name);
    auto copy = copy_of(leaf, n_current_leaf_);
    // The three actions run side by side. ScaleTo aims at an absolute 1.4, so a copy that starts
    // at 0.75 nearly doubles in size while it fades.
    copy->run_action(engine::Spawn::create(engine::FadeTo::create(kSpinOut, 0), engine::ScaleTo::create(kSpinOut, 1.4),
                                           engine::Sequence::create(engine::DelayTime::create(kSpinOutLife),
                                                                    engine::RemoveSelf::create()))
                         .get());
}

void FanSugarVisual::on_remove_started(Message&) {
    MusicManager::play_effect(MusicManager::audio_path_of("Fan_Audio"));
    auto burst = engine::ptr_cast<engine::ParticleSystemNode>(
        level().resources().get_resource_by_key("fan_remove_particle"));
    // The burst is optional: without the particle resource the blades still fly off.
    if (burst) {
        burst->set_auto_remove_on_finish(true);
        burst->set_local_z_order(kCentreZ);
        burst->set_scale(1.3 * scale_x());
        burst->set_position(owner() ? owner()->position() : engine::Vec2());
        SceneMail::send(game_scene(), msg::kNormalAddChild, burst, Message::N_DIRECT, this);
    }
    for (std::size_t i = 0; i < t_leaves_.size(); ++i) {
        auto copy = copy_of(t_leaves_[i], static_cast<int>(i + 1));
        engine::SkeletonNode* node = copy.get();
        // Each copy makes three turns in 1.5 s, slow at first. The blades leave one after another:
        // the first starts "go" after 0.599 s, the second after 0.698 s, the fourth after 0.896 s.
        copy->run_action(engine::Spawn::create(
                             engine::ActionEase::create(engine::RotateBy::create(kFlyOffTime, kFlyOffTurn), engine::ease_curve::sine_in),
                             engine::Sequence::create(engine::DelayTime::create(kGoAfter + kGoStep * (i + 1)),
                                                      engine::CallFunc::create([node] {
                                                          node->set_animation(0, "go", false);
                                                          // The copy stays until "go" has ended, however long
                                                          // that animation is. A plain pointer is captured,
                                                          // since an owning one stored in the node's own
                                                          // listener would keep the node alive.
                                                          node->set_end_listener([node](int, const std::string&) {
                                                              node->set_end_listener(nullptr);
                                                              node->run_action(engine::RemoveSelf::create().get());
                                                          });
                                                      })))
                             .get());
    }
}

void FanSugarVisual::on_reset(Message&) {
    n_current_leaf_ = 0;
    clear_leaves();
}

// The blades are detached before the inherited handler takes this view down.
void FanSugarVisual::on_destroy(Message& message) {
    clear_leaves();
    SugarVisual::on_destroy(message);
}
