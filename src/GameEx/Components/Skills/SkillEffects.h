#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"

// The effect nodes the skills show: particle systems and skeletal animations from the asking
// object's level (its resource cache), handed to that level's animation layer ("normal_add_child")
// or to its engine scene.
class SkillEffects {
public:
    // A particle system of the key at a place, sent to the animation layer; removed when it ends
    // when remove_on_finish is set. A key that names no particle system asserts.
    static engine::ParticleSystemNode* particle(GameObject& asker, const std::string& key, const engine::Vec2& at,
                                                int z_order, double scale = 1, bool remove_on_finish = true);
    // The flying particle of the skills: endless, kept when it ends, at a place and speed.
    static engine::ParticleSystemNode* flying(GameObject& asker, const engine::Vec2& at, int z_order, double speed);
    // A skeletal animation of the key playing animation once at a place on parent (null: the
    // animation layer), removed after lifetime seconds.
    static engine::SkeletonNode* skeleton(GameObject& asker, const std::string& key, const std::string& animation,
                                          const engine::Vec2& at, int z_order, engine::Node* parent,
                                          double lifetime);
    // The level's engine scene (the root of the board, the HUD and the animation layer), or null.
    static engine::Node* level_root(const GameObject& asker);
    // Gives a flying particle its last 0.1 s: no new emission, removed when done.
    static void fade(engine::ParticleSystemNode* particle);
};
