/*
 * Maps scene messages to audio keys and hands the keys to the music manager. Most messages share
 * one handler, which finds its key in a table by the message's name; a removed piece is looked up
 * by its tags, and link lengths and ranks are built into the key's text. The only state is the
 * gate that keeps rank voices apart.
 */
#include "GameEx/Components/Scene/SoundPerformer.h"

#include <algorithm>
#include <utility>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "core/MusicManager.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

using engine::Value;

namespace {

// Messages that always play one key.
const std::pair<Name, const char*> kFixedKeys[] = {
    {msg::kTargetCollectAnimation, "Goal_Audio"},
    {msg::kBombRemove, "Bomb_Audio"},
    {msg::kBombRemoveIgnite, "Bombpang_Audio"},
    {msg::kCrossRemove, "Cross_Audio"},
    {msg::kCrossRemoveIgnite, "Cross_Audio"},
    {msg::kLightningRemove, "Light_Audio"},
    {msg::kLightningRemoveIgnite, "Light_Audio"},
    {msg::kLightningRemoveBegin, "Light_Audio"},
    {msg::kTotalRemoveStart, "Light_Audio"},
    {msg::kBonusReplace, "Reward_Audio"},
    {msg::kBonusReplaceStart, "Reward_Audio"},
    {msg::kBonusReplaceGift, "Reward_Audio"},
    {msg::kHammerSkillHit, "Hammer_Audio"},
    {msg::kCandySkillHit, "Reward_Audio"},
    {msg::kMoveSkillHit, "Addstep_Audio"},
    {msg::kBombSkillHit, "Bombuse_Audio"},
    {msg::kIceBreak, "Ice_Audio"},
    {msg::kSoilBreak, "Soil_Audio"},
    {msg::kMoveableBreak, "Cookies_Audio"},
    {msg::kCocoBreak, "Coconut_Audio"},
    {msg::kChocolateSpread, "Spread_Audio"},
    {msg::kTimingbombReady, "TimingBomb_Ready"},
    {msg::kTimingbombExplode, "TimingBomb_Explode"},
    {msg::kFlowerFill, "Flower_Audio"},
    {msg::kPlayerSkillCast, "Skill_Audio"},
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
    // The limit is set on the shared audio engine, so it holds for effects played from elsewhere
    // too.
    engine::AudioEngine::instance().set_max_effects(kMaxVoices);
    ListenerConfig rows = {
        {msg::kRemoveSugar, {handler_of<&SoundPerformer::on_remove_sugar>(), nullptr}},
        {msg::kLinkSelected, {handler_of<&SoundPerformer::on_link_selected>(), nullptr}},
        {msg::kDoRank, {handler_of<&SoundPerformer::on_do_rank>(), nullptr}},
    };
    // The listener rows come from the same table that on_fixed_key searches, so a new message with
    // a fixed key needs only a new table row.
    for (const auto& [message, key] : kFixedKeys) rows.push_back({message, {handler_of<&SoundPerformer::on_fixed_key>(), nullptr}});
    register_listeners_with_config(rows);
}

const char* SoundPerformer::removal_key(const GameObject& piece) {
    // Row order is priority: a piece tagged both "normal" and "ice" plays Combo_Voice_Audio, as
    // "normal" stands first.
    for (const auto& [tag, key] : kRemovalKeys)
        if (piece.get_category().has(tag)) return key;
    // The result must not be null, because on_remove_sugar builds a string from it.
    return "";
}

void SoundPerformer::on_fixed_key(Message& m) {
    // The loop runs on after a match, so a message standing in two rows would play both keys.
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
    // Lengths are held to 1 to 10, the range of the combo keys: 14 plays Combo10_Audio and 0 plays
    // Combo1_Audio.
    const int length = std::clamp(m.x_param.to_int(1), 1, 10);
    MusicManager::getInstance().play_sound("Combo" + std::to_string(length) + "_Audio");
}

// One voice per 0.2 s; the gate closes even when the conflict window silenced the voice.
void SoundPerformer::on_do_rank(Message& m) {
    // A rank that comes while the gate is closed is dropped, not played later.
    if (n_rank_playing_) return;
    MusicManager::getInstance().play_sound("VOICE_" + m.x_param.to_string());
    n_rank_playing_ = true;
    GameObject* scene = game_scene();
    engine::Node* host = scene ? static_cast<engine::Node*>(scene) : this;
    // The timer normally runs on the scene, which may outlive this object, so the callback holds a
    // handle and opens the gate only if the performer still exists.
    ObjectHandle<SoundPerformer> self(this);
    host->run_action(engine::Sequence::create(engine::DelayTime::create(kRankGate), engine::CallFunc::create([self] {
                                                   if (SoundPerformer* s = self.get()) s->n_rank_playing_ = false;
                                               })).get());
}
