/*
 * Dresses the special pieces, whose look and blast depend on the "type" property: "line", "ten",
 * "bomb" or "lightning". Property hooks set the skin and the arrow, and messages drive the
 * animations. Removal has two stages: the start message launches the blast for the type, and the
 * finish message clears effects still attached and, for lightning, shakes the scene. Effects leave
 * at their own end, by a timed action, or by name. A reset clears the named ones and the ignited
 * flag, so that the object can be handed out again.
 */
#include "GameEx/Components/Visuals/SpecialSugarVisual.h"

#include <cmath>
#include <numbers>

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Components/Visuals/VisualProperties.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/Utils/AnimationGenerator.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Value;

namespace {
constexpr int kArrowZOrder = 2;
constexpr int kEffectZOrder = 10;
constexpr int kBurstZOrder = 3;
constexpr int kLingeringBurstZOrder = 99;
// The hint has a track of its own so that it can run over the touch, hold and "set off" animations
// on track 0.
constexpr int kHintTrack = 1;
constexpr double kFlashTime = 1.5;
constexpr double kBurstLinger = 0.9;
// Lasting children cut short when the piece leaves the board early are taken off at the next
// hand-out.
const char* const kFlashName = "create_flash";
const char* const kLastingNames[] = {kFlashName, "particle_1", "particle_2", "lightning_particle_1",
                                     "lightning_particle_2"};
// The stand-in arrow: a bar along the strip that the piece clears.
const engine::Size kArrowSize{104, 16};
}  // namespace

const HookTable& SpecialSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&SpecialSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&SpecialSugarVisual::after_set_color>()},
                                  {"after_set_type", handler_of<&SpecialSugarVisual::after_set_type>()},
                                  {"after_set_select_color", handler_of<&SpecialSugarVisual::after_set_select_color>()},
                                  {"after_set_line_angle", handler_of<&SpecialSugarVisual::after_set_line_angle>()}});
    return table;
}

SpecialSugarVisual::SpecialSugarVisual() : SugarVisual("normal_sugar_spine") {
    use_hooks(hook_table());
    // The body starts with no animation; the first one comes with a message such as a selection or
    // a reset.
    body()->clear_tracks();
    register_listeners_with_config(attachment_listeners());
    register_listeners_with_config(
        {{msg::kSelected, {handler_of<&SpecialSugarVisual::on_selected>(), nullptr}},
         {msg::kUnselected, {handler_of<&SpecialSugarVisual::on_unselected>(), nullptr}},
         {msg::kRemoveStarted, {handler_of<&SpecialSugarVisual::on_remove_started>(), nullptr}},
         {msg::kRemoveFinished, {handler_of<&SpecialSugarVisual::on_remove_finished>(), nullptr}},
         {msg::kHighlightOn, {handler_of<&SpecialSugarVisual::on_highlight_on>(), nullptr}},
         {msg::kHighlightOff, {handler_of<&SpecialSugarVisual::on_highlight_off>(), nullptr}},
         {msg::kEnter, {handler_of<&SpecialSugarVisual::on_enter>(), nullptr}},
         {msg::kIgnited, {handler_of<&SpecialSugarVisual::on_ignited>(), nullptr}},
         {msg::kReset, {handler_of<&SpecialSugarVisual::on_reset>(), nullptr}},
         {msg::kDestroy, {handler_of<&SpecialSugarVisual::on_special_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kRadius, 1},
                                     {prop::kColor, "red"},
                                     {prop::kType, "lightning"},
                                     {prop::kTotal, false},
                                     {prop::kIgnited, false},
                                     {prop::kSelectMultiplier, 1},
                                     {prop::kSelectInterval, 240},
                                     {prop::kSelectColor, "red"},
                                     {prop::kLineAngle, 0}});
}

std::string SpecialSugarVisual::type() { return get_property("type")->x_value.to_string(); }
bool SpecialSugarVisual::flag(const char* property) { return get_property(property)->x_value.truthy(); }
double SpecialSugarVisual::number(const char* property) { return get_property(property)->x_value.to_number(); }

// Shakes the whole running scene, not just the piece; with no running scene it does nothing.
void SpecialSugarVisual::shake(int level) {
    if (engine::Scene* scene = engine::Director::instance().running_scene())
        scene->run_action(AnimationGenerator::get_instance().get_shake_action(level).get());
}

// ---- hooks ----

void SpecialSugarVisual::after_set_color(Message& message) {
    // For lightning the select colour hook writes the same skin, so whichever of the two colours
    // is set last decides the look.
    body()->set_skin(message.property()->x_new_value.to_string());
}

// Makes the arrow when the type becomes "line"; an arrow already there is kept, so setting the
// type again adds no second one. The angle is read here because it may have been set before the
// arrow existed, when its own hook had nothing to turn. An angle of 45 gives a rotation of 135.
void SpecialSugarVisual::after_set_type(Message& message) {
    if (message.property()->x_new_value != Value("line") || c_arrow_) return;
    c_arrow_ = pooled<engine::Sprite>("direction_sprite");
    c_arrow_->set_content_size(kArrowSize);
    c_arrow_->set_color({255, 255, 255});
    c_arrow_->set_rotation(number("line_angle") + 90);
    add_child(c_arrow_.get(), kArrowZOrder);
}

// The type has to be "lightning" already when the colour arrives, since the type hook sets no
// skin. A colour of "red" gives "lightning_red".
void SpecialSugarVisual::after_set_select_color(Message& message) {
    if (type() == "lightning") body()->set_skin("lightning_" + message.property()->x_new_value.to_string());
}

void SpecialSugarVisual::after_set_line_angle(Message& message) {
    if (c_arrow_) c_arrow_->set_rotation(message.property()->x_new_value.to_number() + 90);
}

// ---- looks ----

void SpecialSugarVisual::on_selected(Message&) {
    body()->set_animation(0, "touch", false);
    body()->add_animation(0, "hold", true);
    lift_owner();
}

void SpecialSugarVisual::on_unselected(Message&) {
    body()->set_animation(0, "untouch", false);
    lower_owner();
}

void SpecialSugarVisual::on_highlight_on(Message&) { highlight_on(kHintTrack, "tishi"); }

void SpecialSugarVisual::on_highlight_off(Message&) { highlight_off(kHintTrack, "tishi_end"); }

// Plays the creation flash in the skin named after the type, so the type has to be set before the
// enter message. The flash takes itself off after 1.5 s, whether or not its animation has ended;
// its name lets a reset take it off sooner.
void SpecialSugarVisual::on_enter(Message&) {
    auto flash = pooled<engine::SkeletonNode>("create_special_spine_2");
    flash->set_blend_additive(true);
    flash->set_skin(type());
    flash->set_animation(0, "create", false);
    flash->set_position({0, 0});
    add_child(flash.get(), 0, kFlashName);
    flash->run_action(
        engine::Sequence::create(engine::DelayTime::create(kFlashTime), engine::RemoveSelf::create()).get());
}

// A duration of -1 makes the particle system run without end, so it has to be taken off by name. A
// name used here must therefore be in kLastingNames as well, or a reset would leave the effect on
// the piece.
void SpecialSugarVisual::add_lasting(const char* key, const char* name) {
    auto particle = pooled<engine::ParticleSystemNode>(key);
    particle->set_duration(-1);
    particle->set_position({0, 0});
    add_child(particle.get(), kEffectZOrder, name);
}

// A missing child is no error: callers clear names without knowing which effects were started.
void SpecialSugarVisual::remove_child_named(const char* name) {
    if (engine::Node* child = child_by_name(name)) remove_child(child);
}

// The flag set at the end is what later selects the ignited form of the blast and tells the finish
// handler to clear both particles. The "set off" animation loops until another one replaces it on
// track 0.
void SpecialSugarVisual::on_ignited(Message&) {
    add_lasting("ignite_particle_1", "particle_1");
    add_lasting("ignite_particle_2", "particle_2");
    body()->set_animation(0, "set off", true);
    set(prop::kIgnited, true);
}

void SpecialSugarVisual::on_reset(Message&) {
    for (const char* name : kLastingNames) remove_child_named(name);
    // The burst was added without a name, so the loop above cannot find it and it is removed
    // through its pointer.
    if (c_total_burst_) c_total_burst_->remove_from_parent();
    c_total_burst_ = nullptr;
    body()->set_animation(0, "untouch", false);
    body()->add_animation(0, "idle", false);
    set(prop::kIgnited, false);
}

// ---- blasts ----

void SpecialSugarVisual::add_beam(const engine::Vec2& at, double rotation, bool additive) {
    auto beam = pooled<engine::SkeletonNode>("cross_effect_spine");
    beam->set_blend_additive(additive);
    beam->set_rotation(rotation);
    beam->set_animation(0, "one", false);
    engine::SkeletonNode* self = beam.get();
    // The listener holds a plain pointer: a Ptr to the beam stored inside the beam would keep it
    // alive for good.
    beam->set_complete_listener([self](int, const std::string&, int) { self->remove_from_parent(); });
    beam->set_local_z_order(kEffectZOrder);
    add_effect(beam.get());
    // Set after add_effect, so that the position asked for is the one that stands.
    beam->set_position(at);
}

void SpecialSugarVisual::add_turned_particle(const char* key, double rotation) {
    auto particle = pooled<engine::ParticleSystemNode>(key);
    particle->set_rotation(rotation);
    particle->set_local_z_order(kEffectZOrder);
    // The particle gets no name to remove it by, so it has to go by itself when it has finished.
    particle->set_auto_remove_on_finish(true);
    add_effect(particle.get());
}

// Reads the type and the flag first, then starts the blast for that type; a type not listed shows
// nothing. Being ignited changes the blast of "ten", "line" and "bomb", while "lightning" depends
// on "total" instead.
void SpecialSugarVisual::on_remove_started(Message&) {
    const std::string kind = type();
    const bool lit = flag("ignited");
    const engine::Vec2 w = convert_to_world_space({0, 0});
    const int m = static_cast<int>(number("select_multiplier"));
    const double d = number("select_interval");
    // The distance from the first to the last of m beams set d apart; half of it centres the row
    // on the piece. With m = 3 and d = 240 it is 480 and the offsets are -240, 0 and 240; with m =
    // 1 it is 0 and the beam lies on the piece.
    const double spread = (m - 1) * d;
    if (kind == "ten") {
        if (lit) {
            // The corner with the smallest x and y of a square centred on the piece. The beams
            // turned by 90 step along x from it and the unturned ones along y, so m = 3 gives 6
            // beams.
            const engine::Vec2 p = w - engine::Vec2{spread / 2, spread / 2};
            for (int i = 0; i < m; ++i) add_beam({p.x + i * d, p.y}, 90, true);
            for (int i = 0; i < m; ++i) add_beam({p.x, p.y + i * d}, 0, true);
        } else {
            add_beam(w, 0, false);
            add_beam(w, 90, false);
            for (double r : {0.0, 90.0}) add_turned_particle("cross_remove_particle", r);
        }
        shake(lit ? AnimationGenerator::SHAKE_ANIMATION_LEVEL_1 : AnimationGenerator::SHAKE_ANIMATION_LEVEL_2);
    } else if (kind == "line") {
        const double a = number("line_angle");
        if (lit) {
            // The angle is negated before cos and sin give u, the direction in which the beams are
            // set out: 0 gives (1, 0) and 90 gives (0, -1). The beams themselves are turned by a +
            // 90, the same turn as the arrow.
            const double radians = -a * std::numbers::pi / 180;
            const engine::Vec2 u{std::cos(radians), std::sin(radians)};
            const engine::Vec2 p = w - u * (spread / 2);
            for (int i = 0; i < m; ++i) add_beam(p + u * (i * d), a + 90, true);
        } else {
            add_beam(w, a + 90, false);
            add_turned_particle("cross_remove_particle", a);
        }
        shake(lit ? AnimationGenerator::SHAKE_ANIMATION_LEVEL_1 : AnimationGenerator::SHAKE_ANIMATION_LEVEL_2);
    } else if (kind == "bomb") {
        shake(lit ? AnimationGenerator::SHAKE_ANIMATION_LEVEL_1 : AnimationGenerator::SHAKE_ANIMATION_LEVEL_2);
        // Scales the first and third particles only; the second is added without a scale of its
        // own, lit or not.
        const double f = lit ? 2.5 : 1.5;
        add_particle("bomb_remove_particle_1", kEffectZOrder, f);
        add_particle("bomb_remove_particle_2", kEffectZOrder);
        add_particle("bomb_remove_particle_3", kEffectZOrder, f);
    } else if (kind == "lightning") {
        // With "total" set, one burst is kept in c_total_burst_ for the finish handler to carry
        // on. Otherwise two endless particles run until that handler removes them by name.
        if (flag("total")) {
            c_total_burst_ = pooled<engine::SkeletonNode>("total_remove_spine");
            c_total_burst_->set_animation(0, "powerful", false);
            c_total_burst_->set_position({0, 30});
            c_total_burst_->set_blend_additive(true);
            add_child(c_total_burst_.get(), kBurstZOrder);
        } else {
            add_lasting("lightning_remove_particle_1", "lightning_particle_1");
            add_lasting("lightning_remove_particle_2", "lightning_particle_2");
        }
    }
}

// Ends what the ignition and the start of the removal left running. For "line", "ten" and "bomb"
// nothing more is due, as they shook the scene at the start; lightning shakes it only here.
void SpecialSugarVisual::on_remove_finished(Message&) {
    if (flag("ignited")) {
        remove_child_named("particle_1");
        remove_child_named("particle_2");
    }
    if (type() != "lightning") return;
    remove_child_named("lightning_particle_1");
    remove_child_named("lightning_particle_2");
    shake(AnimationGenerator::SHAKE_ANIMATION_LEVEL_1);
    if (flag("total") && c_total_burst_) {
        // The burst goes on after the removal has finished. The local Ptr keeps it alive while it
        // has no parent; then it is added again as an effect, with z order 99, and takes itself
        // off after 0.9 s.
        engine::Ptr<engine::SkeletonNode> burst = std::move(c_total_burst_);
        burst->remove_from_parent();
        burst->set_local_z_order(kLingeringBurstZOrder);
        add_effect(burst.get());
        burst->run_action(
            engine::Sequence::create(engine::DelayTime::create(kBurstLinger), engine::RemoveSelf::create()).get());
    }
}

void SpecialSugarVisual::on_special_destroy(Message& message) {
    // Taking the arrow off and clearing the pointer lets the type hook build a new one if the
    // object serves as a line again. The message then goes on to on_destroy.
    if (c_arrow_) c_arrow_->remove_from_parent();
    c_arrow_ = nullptr;
    c_total_burst_ = nullptr;
    on_destroy(message);
}
