#include "GameEx/Components/Visuals/ChocolateSugarVisual.h"

#include <cmath>

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr double kUnit = 65;
constexpr int kHintTrack = 1;
constexpr double kFrame = 0.033;
constexpr int kCopyFrames = 22;
// 60 / 64 is 0.9375.
constexpr double kCopyScale = 60.0 / 64;
constexpr double kParticleScale = 1.2;
}  // namespace

const HookTable& ChocolateSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&ChocolateSugarVisual::after_set_radius>()}});
    return table;
}

ChocolateSugarVisual::ChocolateSugarVisual() : SugarVisual("chocolate_sugar_spine") {
    use_hooks(hook_table());
    body()->set_skin("chocolate");
    register_listeners_with_config(attachment_listeners());
    const Handler nothing = handler_of<&ChocolateSugarVisual::on_nothing>();
    register_listeners_with_config(
        {{msg::kRemoveStarted, {handler_of<&ChocolateSugarVisual::on_remove_started>(), nullptr}},
         {msg::kRemoveFinished, {nothing, nullptr}},
         {msg::kLayerReduce, {nothing, nullptr}},
         {msg::kAffectAnimation, {handler_of<&ChocolateSugarVisual::on_affect_animation>(), nullptr}},
         {msg::kEnter, {handler_of<&ChocolateSugarVisual::on_grow>(), nullptr}},
         {msg::kHighlightOn, {handler_of<&ChocolateSugarVisual::on_highlight_on>(), nullptr}},
         {msg::kHighlightOff, {handler_of<&ChocolateSugarVisual::on_highlight_off>(), nullptr}},
         {msg::kReset, {handler_of<&ChocolateSugarVisual::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 60}, {prop::kLayers, 1}});
}

void ChocolateSugarVisual::after_set_radius(Message& message) {
    // The default radius of 60 gives 60 / 65, about 0.92; a value that is no number falls back to
    // 65, which is scale 1.
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void ChocolateSugarVisual::on_remove_started(Message&) {
    add_particle("chocolate_remove_particle", 0, kParticleScale);
}

void ChocolateSugarVisual::on_affect_animation(Message& message) {
    GameObject* eaten = message.x_param.as<GameObject>();
    // The message must carry the eaten piece as an object, and the visual must be attached;
    // otherwise there is no direction to turn to and nothing plays.
    if (!eaten || !owner()) return;
    // The two positions are subtracted directly, so both pieces must lie in the same parent's
    // coordinates.
    const engine::Vec2 d = eaten->position() - owner()->position();
    // atan2 gives radians, turned here into degrees with the sign reversed. A piece straight to
    // the right gives 0 and one straight above gives -90.
    set_rotation(-std::atan2(d.y, d.x) * 180 / M_PI);
    body()->set_animation(0, "barrier_102_1", false);
    body()->add_animation(0, "barrier_102", true);
    // A copy of the eaten piece stays behind the pieces while the new chocolate grows over it.
    engine::Node* board = eaten->parent();
    // An eaten piece that is already off the board leaves no place for the copy. The bite has
    // started by now and plays anyway.
    if (!board) return;
    // Transform pieces have a skeleton of their own. Both skeletons take the colour's name as
    // their skin.
    const char* key = eaten->get_category().has("transform") ? "transform_sugar_spine" : "normal_sugar_spine";
    auto copy = engine::ptr_cast<engine::SkeletonNode>(level().resources().get_resource_by_key(key));
    if (!copy) return;
    copy->set_skin(eaten->get(prop::kColor).to_string());
    copy->set_scale(kCopyScale);
    copy->set_position(eaten->position());
    // Z order -1 puts the copy behind siblings at 0 and above. It sits on the board, not on the
    // eaten piece, so it stays when that piece goes.
    board->add_child(copy.get(), -1);
    // 22 frames of 0.033 s are 0.726 s; then the copy removes itself.
    copy->run_action(
        engine::Sequence::create(engine::DelayTime::create(kCopyFrames * kFrame), engine::RemoveSelf::create()).get());
}

void ChocolateSugarVisual::on_grow(Message&) {
    body()->set_animation(0, "barrier_102_2", false);
    body()->add_animation(0, "barrier_102", true);
}

void ChocolateSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "barrier_102_tishi"); }

void ChocolateSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "barrier_102_tishi_end"); }

void ChocolateSugarVisual::on_reset(Message& message) {
    on_grow(message);
    // on_grow() touches track 0 only, so a hint on track 1 has to be ended separately.
    highlight_off(kHintTrack, "barrier_102_tishi_end");
}
