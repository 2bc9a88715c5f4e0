#include "GameEx/Components/Scene/SoundPerformer.h"

#include <algorithm>
#include <utility>

#include "GameEx/Foundations/GameGlobals.h"
#include "core/MusicManager.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

using engine::Value;

namespace {

// Messages that always play one key.
const std::pair<const char*, const char*> kFixedKeys[] = {
    {"target_collect_animation", "Goal_Audio"},
    {"bomb_remove", "Bomb_Audio"},
    {"bomb_remove_ignite", "Bombpang_Audio"},
    {"cross_remove", "Cross_Audio"},
    {"cross_remove_ignite", "Cross_Audio"},
    {"lightning_remove", "Light_Audio"},
    {"lightning_remove_ignite", "Light_Audio"},
    {"lightning_remove_begin", "Light_Audio"},
    {"total_remove_start", "Light_Audio"},
    {"bonus_replace", "Reward_Audio"},
    {"bonus_replace_start", "Reward_Audio"},
    {"bonus_replace_gift", "Reward_Audio"},
    {"hammer_skill_hit", "Hammer_Audio"},
    {"candy_skill_hit", "Reward_Audio"},
    {"move_skill_hit", "Addstep_Audio"},
    {"bomb_skill_hit", "Bombuse_Audio"},
    {"ice_break", "Ice_Audio"},
    {"soil_break", "Soil_Audio"},
    {"moveable_break", "Cookies_Audio"},
    {"coco_break", "Coconut_Audio"},
    {"chocolate_spread", "Spread_Audio"},
    {"timingbomb_ready", "TimingBomb_Ready"},
    {"timingbomb_explode", "TimingBomb_Explode"},
    {"flower_fill", "Flower_Audio"},
    {"player_skill_cast", "Skill_Audio"},
};

// The first row whose tag the removed piece carries decides.
const std::pair<const char*, const char*> kRemovalKeys[] = {
    {"normal", "Combo_Voice_Audio"}, {"colorful", "Combo_Voice_Audio"}, {"ice", "Ice_Audio"},
    {"panda", "Panda_Audio"},        {"fenced", "Fence_Audio"},         {"fan", "Flower_Audio"},
    {"chocolate", "Cotton_Candy_Audio"}, {"moveable_ice", "Cookies_Audio"}, {"key", "Cake_Audio"},
    {"reward_bag", "Cake_Audio"},    {"random", "Pots_Audio"},          {"coco", "Coconut1_Audio"},
};

}  // namespace

SoundPerformer::SoundPerformer() {
    engine::AudioEngine::instance().set_max_effects(kMaxVoices);
    ListenerConfig rows = {
        {"remove_sugar", {handler_of<&SoundPerformer::on_remove_sugar>(), nullptr}},
        {"link_selected", {handler_of<&SoundPerformer::on_link_selected>(), nullptr}},
        {"do_rank", {handler_of<&SoundPerformer::on_do_rank>(), nullptr}},
    };
    for (const auto& [message, key] : kFixedKeys) rows.push_back({message, {handler_of<&SoundPerformer::on_fixed_key>(), nullptr}});
    register_listeners_with_config(rows);
}

const char* SoundPerformer::removal_key(const GameObject& piece) {
    for (const auto& [tag, key] : kRemovalKeys)
        if (piece.get_category().has(tag)) return key;
    return "";
}

void SoundPerformer::on_fixed_key(Message& m) {
    for (const auto& [message, key] : kFixedKeys)
        if (m.s_name == message) MusicManager::getInstance().play_sound(key);
}

void SoundPerformer::on_remove_sugar(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    if (!piece) return;
    const std::string key = removal_key(*piece);
    if (!key.empty()) MusicManager::getInstance().play_sound(key);
}

void SoundPerformer::on_link_selected(Message& m) {
    const int length = std::clamp(m.x_param.to_int(1), 1, 10);
    MusicManager::getInstance().play_sound("Combo" + std::to_string(length) + "_Audio");
}

// One voice per 0.2 s; the gate closes even when the conflict window silenced the voice.
void SoundPerformer::on_do_rank(Message& m) {
    if (n_rank_playing_) return;
    MusicManager::getInstance().play_sound("VOICE_" + m.x_param.to_string());
    n_rank_playing_ = true;
    GameObject* scene = GameGlobals::get().Scene.get();
    engine::Node* host = scene ? static_cast<engine::Node*>(scene) : this;
    ObjectHandle<SoundPerformer> self(this);
    host->run_action(engine::Sequence::create(engine::DelayTime::create(kRankGate), engine::CallFunc::create([self] {
                                                   if (SoundPerformer* s = self.get()) s->n_rank_playing_ = false;
                                               })).get());
}
