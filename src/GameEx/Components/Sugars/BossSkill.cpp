#include "GameEx/Components/Sugars/BossSkill.h"

#include <algorithm>
#include <memory>

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kParticleZOrder = 11;
constexpr double kParticleSpeed = 200;
constexpr double kStartX = -125;  // from the middle of the visible width: beside the boss
constexpr double kStartY = 1500;


struct Attack {
    std::size_t n_targets = 0;
    std::size_t n_landed = 0;
};
}  // namespace

BossSkill::BossSkill() {
    register_listeners_with_config({{msg::kPerform, {handler_of<&BossSkill::on_perform>(), nullptr}}});
    register_properties_with_config(
        {{prop::kHomingSpeed, 30},
         {prop::kAttackConfig, Value::record({{prop::kType, "IceSugar"}, {prop::kProperties, Value::table()}})}});
}

void BossSkill::on_perform(Message& message) {
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
    const Value found = SceneMail::send(game_scene(), 
        msg::kQueryFilter, FE::query(PieceTraits::free_plain(),
                                  FE::all({FE::item("state", "=", "normal")})));
    const auto pieces = found.is_table() ? found.as_table().sequence() : std::vector<Value>{};
    const double number = std::max(0.0, message.x_param["number"].to_number(0));
    const std::size_t n = std::min(pieces.size(), static_cast<std::size_t>(number));
    GameObject* boss = owner();
    if (n == 0) {
        SceneMail::send(boss, msg::kBossSkillFinish, "", Message::N_DIRECT, this);
        SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
        return;
    }
    auto attack = std::make_shared<Attack>();
    attack->n_targets = n;
    const double width = engine::Director::instance().visible_size().width;
    const double step = get(prop::kHomingSpeed).to_number(30);
    ObjectHandle<BossSkill> self(this);
    ObjectHandle<GameObject> boss_handle(boss);
    for (std::size_t i = 0; i < n; ++i) {
        auto* target = pieces[i].as<GameObject>();
        SceneMail::send(target, msg::kLock, "", Message::N_DIRECT, this);
        auto flying = HomingFlight::take_particle(*this, "boss_attack_particle");
        flying->set_duration(-1);
        flying->set_local_z_order(kParticleZOrder);
        flying->set_auto_remove_on_finish(true);
        flying->set_speed(kParticleSpeed);
        flying->set_position({width / 2 + kStartX, kStartY});
        SceneMail::send(game_scene(), msg::kNormalAddChild, flying, Message::N_DIRECT, this);
        engine::ParticleSystemNode* node = flying.get();
        HomingFlight::to_piece(node, target, step, [self, boss_handle, attack, node, scene = ObjectHandle<GameObject>(game_scene())](GameObject* landed_on) {
            node->set_speed(0);
            node->set_duration(0);
            BossSkill* skill = self.get();
            // A target that left the board meanwhile is not replaced; its landing still counts.
            if (skill && landed_on) skill->replace(landed_on);
            if (++attack->n_landed < attack->n_targets) return;
            SceneMail::send(boss_handle.get(), msg::kBossSkillFinish, "", Message::N_DIRECT, skill);
            SceneMail::send(scene.get(), msg::kFinishAction, "", Message::N_TUNNEL, skill);
        });
    }
}

void BossSkill::replace(GameObject* target) {
    const Value config = get(prop::kAttackConfig);
    GameObject* made = level().factory().get(config["type"].to_string());
    const Value properties = config["properties"];
    if (properties.is_table())
        properties.as_table().for_each([made](const Value& name, const Value& value) { made->set(name.to_string(), value); });
    made->set_position(target->position());
    auto hit = HomingFlight::take_particle(*this, "boss_remove_particle");
    hit->set_position(target->getPositionWorld());
    hit->set_auto_remove_on_finish(true);
    SceneMail::send(game_scene(), msg::kNormalAddChild, hit, Message::N_DIRECT, this);
    engine::Ptr<GameObject> keep(target);
    SceneMail::send(game_scene(), msg::kRemoveSugarSilent, Value(target), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kAddSugar, Value(made), Message::N_TUNNEL, this);
}
