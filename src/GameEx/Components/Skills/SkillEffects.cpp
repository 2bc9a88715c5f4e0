/*
 * Takes effect nodes from the asking object's level, sets them up and hands them to a parent:
 * particle systems go to the animation layer by a message to the game scene, skeletons to a given
 * parent or, without one, to the same layer. The returned pointers are raw. The local reference
 * ends with the call, so a node lives on only through whoever took it.
 */
#include "GameEx/Components/Skills/SkillEffects.h"

#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr double kFadeDuration = 0.1;
}

engine::ParticleSystemNode* SkillEffects::particle(GameObject& asker, const std::string& key, const engine::Vec2& at,
                                                   int z_order, double scale, bool remove_on_finish) {
    auto node = HomingFlight::take_particle(asker, key);
    node->set_position(at);
    node->set_local_z_order(z_order);
    node->set_scale(scale);
    node->set_auto_remove_on_finish(remove_on_finish);
    SceneMail::send(asker.game_scene(), msg::kNormalAddChild, node, Message::N_DIRECT, &asker);
    return node.get();
}

engine::ParticleSystemNode* SkillEffects::flying(GameObject& asker, const engine::Vec2& at, int z_order, double speed) {
    auto node = HomingFlight::take_particle(asker, "skill_flying_particle");
    // With no end of its own, the node stays until someone stops it, as fade() does with a short
    // duration and auto removal.
    node->set_duration(-1);
    node->set_auto_remove_on_finish(false);
    node->set_local_z_order(z_order);
    node->set_speed(speed);
    node->set_position(at);
    SceneMail::send(asker.game_scene(), msg::kNormalAddChild, node, Message::N_DIRECT, &asker);
    return node.get();
}

engine::SkeletonNode* SkillEffects::skeleton(GameObject& asker, const std::string& key, const std::string& animation,
                                             const engine::Vec2& at, int z_order, engine::Node* parent,
                                             double lifetime) {
    auto node = engine::ptr_cast<engine::SkeletonNode>(asker.level().resources().get_resource_by_key(key));
    // A key that yields no skeleton ends here with null, before anything is added, so callers must
    // check the result.
    if (!node) return nullptr;
    node->set_animation(0, animation, false);
    node->set_position(at);
    node->set_local_z_order(z_order);
    if (parent)
        parent->add_child(node.get(), z_order);
    else
        SceneMail::send(asker.game_scene(), msg::kNormalAddChild, node);
    // The lifetime counts from here, whatever the length of the animation; after it the returned
    // pointer must not be used.
    node->run_action(engine::Sequence::create(engine::DelayTime::create(lifetime), engine::RemoveSelf::create()).get());
    return node.get();
}

engine::Node* SkillEffects::level_root(const GameObject& asker) {
    // The game scene is a child of the engine scene, so one step up is the root.
    GameObject* scene = asker.game_scene();
    return scene ? scene->parent() : nullptr;
}

void SkillEffects::fade(engine::ParticleSystemNode* particle) {
    if (!particle) return;
    particle->set_duration(kFadeDuration);
    // Needed because flying() switched auto removal off; without it the finished node would stay
    // in the layer.
    particle->set_auto_remove_on_finish(true);
}
