#include "GameEx/Components/Skills/MoveFlight.h"

#include "GameEx/Components/Scene/UIComponent.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kZOrder = 99;
}  // namespace

void MoveFlight::start(const engine::Vec2& from, GameObject& sender, std::function<void()> arrived) {
    const double middle = engine::Director::instance().visible_size().width / 2;
    const engine::Vec2 counter = UIComponent::moves_counter_position(sender);
    engine::ParticleSystemNode* particle = SkillEffects::flying(sender, {middle + from.x, from.y}, kZOrder, 0);
    ERROR_ASSERT(particle != nullptr, "[MoveFlight][start] : skill_flying_particle is not a particle system");
    particle->set_visible(false);
    // The call runs as the particle's own action: the particle lives while it runs.
    // The burst is the level's: its scene, not the sender, which may be taken back meanwhile.
    ObjectHandle<GameObject> scene(sender.game_scene());
    auto call = engine::CallFunc::create([particle, counter, scene, arrived = std::move(arrived)] {
        if (GameObject* level_scene = scene.get()) SkillEffects::particle(*level_scene, "bonus_remove_particle", counter, kZOrder);
        if (arrived) arrived();
        SkillEffects::fade(particle);
    });
    particle->run_action(
        engine::Sequence::create(engine::MoveTo::create(kDuration, counter), call).get());
}
