/*
 * Turns a "target_animation" message into a flight in three steps. on_target takes the piece from
 * the message, choose fills a Flight record from the piece's category tags, and fly builds the
 * node, hands it to the scene and runs the wait, the curve and the landing. The start action
 * message sent at take-off is paired with the finish action message in the landing callback, so a
 * change that skips the landing would leave the scene waiting. Delayed callbacks hold the scene
 * through a handle and check it before they use its resources.
 */
#include "GameEx/Components/Visuals/TargetVisual.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/Scene/ScoreHandler.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/FenceSugar.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"

using engine::Value;
using engine::Vec2;

namespace {
double visible_width() { return engine::Director::instance().visible_size().width; }
constexpr double kPulseStep = 0.2;  // each of the conch's four pulse scalings
}  // namespace

TargetVisual::TargetVisual() {
    register_listeners_with_config({{msg::kTargetAnimation, {handler_of<&TargetVisual::on_target>(), nullptr}}});
}

// With a visible width of 720 the goal panel is aimed at (690, 1650) and the boss at (360, 1600).
Vec2 TargetVisual::goal_end() { return {visible_width() / 2 + 330, 1650}; }
Vec2 TargetVisual::boss_end() { return {visible_width() / 2, 1600}; }

// The first matching branch wins, so the order of the tests matters when a piece has several tags.
// The records are filled by position in the order of Flight's members: a member inserted in the
// middle shifts every one of them.
TargetVisual::Flight TargetVisual::choose(GameObject& piece) const {
    const Category& tags = piece.get_category();
    const std::string color = piece.get(prop::kColor).to_string();
    // Width 150 is natural size, and also the fallback when the value is not a number; a width of
    // 75 flies at half scale.
    const double width_scale = piece.get(prop::kWidth).to_number(150) / 150;
    const Value damage(ScoreHandler::damage_share(piece));
    Flight f;
    f.damage = damage;
    if (tags.has("key")) {
        f = {"key_sugar_spine", "", "barrier_104po", "", false, false, 0, width_scale, kHeldFrames * kFrame, false, false,
             Value("key"), Value()};
    } else if (tags.has("ice")) {
        f = {"ice_sugar_spine", "", "barrier_101_4", "", true, false, 0, width_scale, kHeldFrames * kFrame, true, false,
             Value("ice"), damage};
    } else if (tags.has("conch")) {
        // The final true switches the pulse on. The scale of 1.1 is also the value on which the
        // pulse ends, so the body leaves at the size it arrived with.
        f = {"soil_sugar_spine", "shell", "barrier_111_A", "", true, true, 0, 1.1, kHeldFrames * kFrame, false, false,
             Value("conch"), Value(), true};
    } else if ((tags.has("normal") || tags.has("colorful")) && !tags.has("random") && !tags.has("timing_bomb") &&
               !tags.has("transform")) {
        f = {"normal_sugar_spine", color, "untouch", "", false, false, 9, piece.scale(), 0, true, true, Value(color), damage};
    } else if (tags.has("transform")) {
        // The landing name carries a prefix, so a red transform piece reports "transform_red" and
        // not plain "red".
        f = {"transform_sugar_spine", color, "untouch", "", false, false, 9, piece.scale(), 0, true, true,
             Value("transform_" + color), damage};
    } else if (tags.has("special")) {
        // A special flies as a plain piece of its colour and reports that colour.
        f = {"normal_sugar_spine", color, "untouch", "", false, false, 9, piece.scale(), 0, true, true, Value(color), damage};
    } else {
        static const struct {
            const char* tag;
            const char* key;
            const char* skin;
            const char* track0;
            const char* track1;
        } common[] = {
            {"fenced", "fence_sugar_spine", "", "barrier_103", ""},
            {"chocolate", "chocolate_sugar_spine", "", "barrier_102", "barrier_102_tishi_end"},
            {"moveable_ice", "moveable_ice_sugar_spine", "cookie", "barrier_107", "barrier_107_tishi_end"},
            {"random", "random_sugar_spine", "color", "", ""},
            {"panda", "panda_sugar_spine", "", "barrier_109", "barrier_109_tishi_end"},
            {"fan", "fan_sugar_spine", "all", "roll", ""},
            {"coco", "coco_sugar_spine", "", "empty", ""},
        };
        // Common values for the kinds in the table. A piece that matches no row keeps this record
        // without a body, and its flight still runs and lands.
        f = {"", "", "", "", false, false, 5, 1, 0, true, false, Value(""), Value(1)};
        for (const auto& row : common) {
            // The first row whose tag fits is taken, so row order decides for a piece with two of
            // these tags.
            if (!tags.has(row.tag)) continue;
            f.key = row.key;
            f.skin = row.skin;
            f.track0 = row.track0;
            f.track1 = row.track1;
            f.clear_tracks = std::string(row.tag) == "fenced";
            f.payload = Value(row.tag);
            break;
        }
    }
    return f;
}

void TargetVisual::on_target(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    // Leaves before any start action message is sent, so no finish is owed.
    if (!piece) return;
    Flight flight = choose(*piece);
    // The flight's own flag first: asking the scene walks all its components.
    const bool boss = flight.boss_form && game_scene() && game_scene()->get(prop::kHasBoss).truthy();
    // On a boss level a transform piece flies with the normal body; its skin and its "untouch"
    // animation stay as chosen.
    if (boss && flight.key == "transform_sugar_spine") flight.key = "normal_sugar_spine";
    // Only the coloured pieces are given 9 in choose; towards the boss they fly at 6, while the
    // other kinds keep their order.
    if (boss && flight.z == 9) flight.z = 6;
    if (boss && flight.payload == Value("ice")) flight.track1 = "barrier_101_tishi_end";
    // A broken fence has left its host already: it flies from where the host stood.
    const auto* fence = dynamic_cast<const FenceSugar*>(piece);
    // Three cases: a fence gives its host's place, a piece still on a parent gives its world
    // position, and a detached piece gives its own stored position.
    const Vec2 start = fence ? fence->getPosition() : piece->parent() ? piece->getPositionWorld() : piece->position();
    fly(flight, start, piece->get_category().has("key") ? "key_remove_particle" : "");
}

void TargetVisual::fly(const Flight& flight, const Vec2& start, const std::string& particle) {
    GameObject* scene = game_scene();
    const bool boss = flight.boss_form && scene && scene->get(prop::kHasBoss).truthy();
    // Opens the barrier that the landing callback closes; everything below must lead to that
    // callback.
    SceneMail::send(scene, msg::kStartAction);
    engine::Ptr<engine::Node> node;
    if (!flight.key.empty()) node = level().resources().get_resource_by_key(flight.key);
    if (!node) node = engine::Node::create();  // no body: the landing still comes
    if (auto* spine = dynamic_cast<engine::SkeletonNode*>(node.get())) {
        // Must come before the animations are set, or it would wipe them too.
        if (flight.clear_tracks) spine->clear_tracks();
        if (!flight.skin.empty()) spine->set_skin(flight.skin);
        if (!flight.track0.empty()) spine->set_animation(0, flight.track0, flight.loop);
        if (!flight.track1.empty()) spine->set_animation(1, flight.track1, false);
    }
    node->set_scale(flight.scale);
    // Four steps of 0.2 take 0.8 seconds, inside the wait of 30 * 0.033 = 0.99, so the pulse is
    // over before the path begins to scale the same node.
    if (flight.pulse)
        node->run_action(engine::Sequence::create(engine::ScaleTo::create(kPulseStep, 1.5), engine::ScaleTo::create(kPulseStep, 1.05),
                                                  engine::ScaleTo::create(kPulseStep, 1.2), engine::ScaleTo::create(kPulseStep, 1.1))
                             .get());
    node->set_position(start);
    node->set_local_z_order(flight.z);
    SceneMail::send(game_scene(), msg::kNormalAddChild, Value(node.get()));
    if (!particle.empty()) {
        // The burst comes 0.33 seconds after the start, while the key still waits at its place.
        // The scene is looked up again through the handle because the level may have ended by
        // then.
        node->run_action(engine::Sequence::create(engine::DelayTime::create(10 * kFrame), engine::CallFunc::create([particle, start, held_scene = ObjectHandle<GameObject>(scene)] {
                                                      GameObject* level_scene = held_scene.get();
                                                      if (!level_scene) return;
                                                      auto burst = level_scene->level().resources().get_resource_by_key(particle);
                                                      if (!burst) return;
                                                      burst->set_position(start);
                                                      SceneMail::send(level_scene, msg::kNormalAddChild, Value(burst.get()));
                                                      burst->run_action(engine::Sequence::create(
                                                                            engine::DelayTime::create(1.0), engine::RemoveSelf::create())
                                                                            .get());
                                                  })).get());
    }
    const Vec2 end = boss ? boss_end() : goal_end();
    // Second control point of the curve. At a width of 720 it is (0, 1500) for the boss, a wide
    // swing to the left, and (440, 1550) for the goal panel.
    const Vec2 c2 = boss ? Vec2(visible_width() / 2 - 360, 1500) : Vec2(visible_width() / 2 + 80, 1550);
    const double end_scale = boss ? (flight.boss_scale_large ? 0.7 : 0.63) : 0.63;
    // The boss is told how much damage the piece does, the goal panel which goal it counts for.
    const Value payload = boss ? flight.damage : flight.payload;
    // Captures copies, since the Flight is a local of on_target and is gone long before the
    // landing.
    auto land = engine::CallFunc::create([payload, boss, held_scene = ObjectHandle<GameObject>(scene)] {
        GameObject* level_scene = held_scene.get();
        // Sent ahead of the finish action message, so the landing is reported while this flight
        // still holds the barrier.
        SceneMail::send(level_scene, msg::kSugarTargetAnimationFinish, payload, Message::N_TUNNEL);
        SceneMail::send(level_scene, msg::kFinishAction);
        if (!boss || !level_scene) return;
        auto* game = dynamic_cast<GameScene*>(level_scene);
        auto hurt = level_scene->level().resources().get_resource_by_key("boss_hurt_spine");
        // Without the scene type or the hurt body only the effect is dropped; both messages have
        // already gone out.
        if (!game || !hurt) return;
        hurt->set_position(visible_width() / 2 + 50, 1550);
        hurt->set_scale(1.2);
        if (auto* spine = dynamic_cast<engine::SkeletonNode*>(hurt.get())) spine->set_animation(0, "hurt", false);
        game->engine_scene()->add_child(hurt.get(), 7);
        hurt->run_action(engine::Sequence::create(engine::DelayTime::create(10 * kFrame), engine::RemoveSelf::create()).get());
    });
    // The first control point lies 300 left of and 100 below the start, so the body swings back
    // before it climbs. Shrinking is placed in the second half of the path. The sine ease covers
    // the whole sequence and starts slowly, so half progress comes after about 0.4 of the 0.6
    // seconds. The landing callback runs before the node removes itself.
    auto path = engine::ActionEase::create(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kPathTime, {start + Vec2(-300, -100), c2, end}),
                              engine::Sequence::create(engine::DelayTime::create(kPathTime / 2),
                                                       engine::ScaleTo::create(kPathTime / 2, end_scale))),
        land, engine::RemoveSelf::create()), engine::ease_curve::sine_in);
    // A held kind lands after about 0.99 + 0.6 = 1.59 seconds, a normal piece after 0.6.
    node->run_action(engine::Sequence::create(engine::DelayTime::create(flight.delay), path).get());
}
