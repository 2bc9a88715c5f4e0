/*
 * Plays a chest animation with a timeline beside it: wait, send the conches, wait, run a finish
 * step, remove the chest. Both entries go through play() and differ only in the sound and in the
 * closing message, which either ends the reward or triggers the bonus. The timeline runs on the
 * chest or, with no chest to show, on the scene, so the conches and the finish step still come.
 */
#include "GameEx/Components/Skills/TournamentRewardSkill.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "core/MusicManager.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr int kChestZ = 10;
}

TournamentRewardSkill::TournamentRewardSkill() {
    register_listeners_with_config(
        {{msg::kTournamentRewardStart, {handler_of<&TournamentRewardSkill::on_reward_start>(), nullptr}},
         {msg::kDispatchReward, {handler_of<&TournamentRewardSkill::on_dispatch_reward>(), nullptr}}});
    register_properties_with_config({{prop::kConchRewardNumber, 8}});
}

void TournamentRewardSkill::on_reward_start(Message&) {
    // The callback gets the skill as an argument instead of capturing it, because it runs later
    // and play() calls it only while the skill still exists.
    play(true, [](GameObject* skill) { SceneMail::send(skill->game_scene(), msg::kRewardSkillFinish, "", Message::N_DIRECT, skill); });
}

// The HUD's "bonus" state starts the end-of-level bonus and, through it, the run's settlement.
void TournamentRewardSkill::on_dispatch_reward(Message&) { dispatch_reward(); }

void TournamentRewardSkill::dispatch_reward() {
    play(false, [](GameObject* skill) { SceneMail::send(skill->game_scene(), msg::kTriggerBonus, "", Message::N_DIRECT, skill); });
}

// The conches go out at 1.8 s and finish runs at 1.8 + 0.3 = 2.1 s, with the sound, if asked for,
// at 0.6 s.
void TournamentRewardSkill::play(bool with_sound, std::function<void(GameObject*)> finish) {
    const engine::Size visible = engine::Director::instance().visible_size();
    engine::Node* root = SkillEffects::level_root(*this);
    auto chest = engine::ptr_cast<engine::SkeletonNode>(
        level().resources().get_resource_by_key("tournament_reward"));
    // The skill can be gone before the timeline ends; both callbacks then find null and send
    // nothing.
    ObjectHandle<GameObject> self(this);
    auto conches = engine::CallFunc::create([self] {
        if (GameObject* skill = self.get())
            SceneMail::send(skill->game_scene(), msg::kRewardConch, skill->get(prop::kConchRewardNumber), Message::N_DIRECT, skill);
    });
    auto done = engine::CallFunc::create([self, finish] {
        if (GameObject* skill = self.get()) finish(skill);
    });
    engine::Ptr<engine::Node> host = chest;
    if (chest && root) {
        chest->set_animation(0, "weekgame_reward", false);
        chest->set_position({visible.width / 2, visible.height / 2});
        root->add_child(chest.get(), kChestZ);
    } else {
        // Nothing to show: the scene keeps the timeline.
        host = game_scene();
        // With neither chest nor scene nothing is scheduled: no conches and no closing message.
        if (!host) return;
    }
    // Only the chest may remove itself at the end; the same step on the scene would take the scene
    // off its parent.
    const bool own = host.get() == chest.get();
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps = {engine::DelayTime::create(kConchTime), conches,
                                                                engine::DelayTime::create(kFinishGap), done};
    if (own) steps.push_back(engine::RemoveSelf::create());
    host->run_action(engine::Sequence::create(steps).get());
    // A second sequence beside the first, so the sound does not shift the conches.
    if (with_sound)
        host->run_action(engine::Sequence::create(engine::DelayTime::create(kSoundTime), engine::CallFunc::create([] {
                                                      MusicManager::play_effect(MusicManager::audio_path_of("Chest_Audio"));
                                                  }))
                             .get());
}
