/*
 * Plays a run of several boards inside one scene. The constructor adds the run's components and
 * puts a gift section into both round chains; on_run shows the scene and starts the round machine.
 * When the reward skill reports its end, on_reward_skill_finish schedules next_board, which swaps
 * the pieces and then the goals. The shell total lives in the property prop::kConchCollected,
 * raised as shells are hit or awarded and passed on to the ui component. A lost board leads to
 * on_relive_tournament or on_battle_lost_tournament.
 */
#include "GameEx/Components/Scene/GameSceneTournament.h"

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/TournamentProgresser.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "core/MusicManager.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr double kPlayBottom = 250;
constexpr double kBoardChangeDelay = 0.6;
constexpr int kWaterZ = 9;

const std::pair<const char*, const char*> kWeeklyComponents[] = {
    {"target_handler", "TargetHandlerTournament"},
    {"gift_sugar_manager", "GiftSugarManager"},
    {"conch_skill", "ConchSkill"},
    {"tournament_reward_skill", "TournamentRewardSkill"},
};
}  // namespace

// Adds no hooks of its own, only chains to the base scene's table. The function static is built
// once, on first use.
const HookTable& GameSceneTournament::hook_table() {
    static const HookTable table(GameScene::hook_table(), {});
    return table;
}

GameSceneTournament::GameSceneTournament() {
    use_hooks(hook_table());
    ObjectFactory& factory = level().factory();
    // Keys unknown to the registry are skipped, so the scene can be built without those
    // components.
    for (const auto& [name, key] : kWeeklyComponents)
        if (ConfigRegistry::get_instance().is_registered(key)) add_component(factory.get(key), name);

    using Row = StateMachine::StateRow;
    // held_broadcast ends a section at once unless a component holds it, so with no holder the
    // chain runs straight on from rank_section to affect_section. The item round needs its own
    // gift section because it continues to skill_section_item instead.
    add_round_rows({Row{"gift_check_section", [this] { held_broadcast(msg::kGiftCheck); }, nullptr, nullptr},
                    Row{"gift_check_section_item", [this] { held_broadcast(msg::kGiftCheck); }, nullptr, nullptr}},
                   {{"section_end", "rank_section", "gift_check_section"},
                    {"section_end", "gift_check_section", "affect_section"},
                    {"section_end", "rank_section_item", "gift_check_section_item"},
                    {"section_end", "gift_check_section_item", "skill_section_item"}});

    register_listeners_with_config({
        {msg::kReset, {handler_of<&GameSceneTournament::on_reset>(), nullptr}},
        {msg::kRun, {handler_of<&GameSceneTournament::on_run>(), nullptr}},
        {msg::kTarget, {handler_of<&GameSceneTournament::on_target_tournament>(), nullptr}},
        {msg::kSugarTargetAnimationFinish, {handler_of<&GameSceneTournament::on_sugar_target_animation_finish>(), nullptr}},
        {msg::kTournamentReward, {handler_of<&GameSceneTournament::on_tournament_reward>(), nullptr}},
        {msg::kRewardConch, {handler_of<&GameSceneTournament::on_reward_conch>(), nullptr}},
        {msg::kRewardSkillFinish, {handler_of<&GameSceneTournament::on_reward_skill_finish>(), nullptr}},
        {msg::kRelive, {handler_of<&GameSceneTournament::on_relive_tournament>(), nullptr}},
        {msg::kBattleLostTournament, {handler_of<&GameSceneTournament::on_battle_lost_tournament>(), nullptr}},
    });
    register_properties_with_config({{prop::kConchCollected, 0}, {prop::kIsTournament, true}});
    set(prop::kType, "tournament");
}

// Narrows the base area from below: a piece at y 249 is left out of queries, one at y 250 passes
// if the base accepts it.
bool GameSceneTournament::is_sugar_visible(const GameObject& object) const {
    return GameScene::is_sugar_visible(object) && object.position().y >= kPlayBottom;
}

// The moves are tested first, so the last move loses even when it meets the goal: 0 moves with
// nothing left to collect gives "lose", 1 move gives "win". Both handlers for a lost board look at
// the goal again because of this.
std::string GameSceneTournament::check_level_progress() {
    if (move_left() == 0) return "lose";
    return is_goal_reached() ? "win" : "";
}

// Copies each entry of a table parameter into the property of the same name; a parameter that is
// no table changes nothing.
void GameSceneTournament::on_reset(Message& m) {
    if (m.x_param.is_table())
        m.x_param.as_table().for_each([&](const Value& k, const Value& v) { set(k.to_string(), v); });
}

void GameSceneTournament::on_run(Message&) {
    // A run is one scene: its boards are drawn afresh, unless the draw already gave the first.
    TournamentProgresser& progresser = level().progresser();
    if (!progresser.running()) progresser.start();
    refill();
    send_to_component("key_emitter_manager", msg::kDispatchTask, Value());
    start_level_progress();
    force_section("start_section");
    engine::Director::instance().run_with_scene(engine_scene());
    MusicManager::play_effect(MusicManager::audio_path_of("Water_Audio"));

    ResourceManagerEx& cache = level().resources();
    // Each call fetches its own node and places it above the scene's content at z 9. A resource
    // that is missing or no skeleton is skipped, and the level starts without it.
    auto water = [&](auto play) {
        engine::Ptr<engine::Node> node = cache.get_resource_by_key("before_game_water");
        auto* spine = dynamic_cast<engine::SkeletonNode*>(node.get());
        if (!spine) return;
        spine->set_scale(1);
        spine->set_position(540, 960);
        play(*spine);
        engine_scene()->add_child(spine, kWaterZ);
    };
    // The rise plays once and the loop is queued behind it on the same track.
    water([](engine::SkeletonNode& s) {
        s.set_animation(0, "water_up", false);
        s.add_animation(0, "water_loop", true);
    });
    // Two tracks, so both bubble loops run at the same time; on one track the second would replace
    // the first.
    water([](engine::SkeletonNode& s) {
        s.set_animation(0, "popo_loop_1", true);
        s.set_animation(1, "popo_loop_2", true);
    });
}

void GameSceneTournament::add_conch(int n) { set(prop::kConchCollected, get(prop::kConchCollected).to_int(0) + n); }

// The base handler does the ordinary goal work first; a "conch" then also adds 1 to the run's
// total.
void GameSceneTournament::on_target_tournament(Message& m) {
    on_target(m);
    if (m.x_param == Value("conch")) add_conch(1);
}

// Sends the total, not a step. The total grew when the shell was hit, so if two shells are hit
// before the first animation ends, the first message already carries both.
void GameSceneTournament::on_sugar_target_animation_finish(Message&) {
    if (GameObject* ui = get_component("ui_component"))
        ui->send_message(MessagePool::get_free_ex(msg::kUpdateConch, get(prop::kConchCollected), Message::N_TUNNEL, Value(this)));
}

void GameSceneTournament::on_tournament_reward(Message&) {
    send_to_component("tournament_reward_skill", msg::kTournamentRewardStart, Value(""));
}

// Here the ui component gets the amount n just awarded, unlike kUpdateConch, which carries the
// total.
void GameSceneTournament::on_reward_conch(Message& m) {
    const int n = m.x_param.to_int(0);
    add_conch(n);
    send_to_component("ui_component", msg::kAddTarget, Value(n));
}

// The ui component learns the new board number at once, while the pieces are swapped 0.6 s later.
void GameSceneTournament::on_reward_skill_finish(Message&) {
    MusicManager::play_effect(MusicManager::audio_path_of("Refresh1_Audio"));
    ++n_current_level_;
    send_to_component("ui_component", msg::kRefreshBoard, Value(n_current_level_));
    // The callback holds a reference, so this object outlives the delay even if its other owners
    // let go; the engine scene does not retain it.
    engine::Ptr<GameSceneTournament> self(this);
    engine_scene()->run_action(engine::Sequence::create(engine::DelayTime::create(kBoardChangeDelay),
                                                        engine::CallFunc::create([self] { self->next_board(); })).get());
}

void GameSceneTournament::next_board() {
    // Every object goes, pieces, emitters and walls alike, without counting for anything.
    const std::vector<engine::Ptr<GameObject>> old = registered();
    for (const auto& object : old)
        send_message(MessagePool::get_free_ex(msg::kRemoveSugarSilent, Value(object.get()), Message::N_TUNNEL, Value(this)));

    LevelBuilderTournament& builder = level().tournament_builder();
    builder.load_level_design(level().progresser().get_next_level());
    builder.build_current_level(this);
    // The refill must follow the build, because it orders pieces from the new board's emitters.
    refill();
    clear_verdict();
    force_section("hold_section");
    // Addressed to the ui component and not to the scene, whose own kRelive handler would add
    // moves.
    send_to_component("ui_component", msg::kRelive, Value(""));

    // Of the new board only the goals are taken; volume, gravity and moves stay the first board's.
    Value config = get(prop::kLevelConfig);
    const Value reqs = builder.parse_level_config(level().configs().get_properties("GameScene"))["reqs"];
    config.set("reqs", reqs);
    set(prop::kLevelConfig, config);
    // The goals being judged are kept apart from the config, so without this call the old board's
    // remaining amounts would still decide the verdict.
    set_goals(reqs);
}

// The moves are added before judging, as check_level_progress answers "lose" at 0. If the last
// move had met the goal, 0 moves become 5 and the verdict turns to "win", so the round is closed
// and the win given; with goals left, play resumes in hold_section.
void GameSceneTournament::on_relive_tournament(Message&) {
    clear_verdict();
    send_self(msg::kAddMove, Value(kContinueMoves));
    const std::string verdict = check_level_progress();
    if (verdict == "win") {
        broadcast(msg::kRoundFinish, Value("break"));
        force_section("clear_section");
        give_verdict("win", msg::kGameWin);
    } else if (verdict.empty()) {
        force_section("hold_section");
    }
}

// Out of moves with no continue taken: a board whose goal the last move met still pays its
// shells before the run settles; otherwise the run settles at once.
void GameSceneTournament::on_battle_lost_tournament(Message&) {
    // Asks for the goal directly, because check_level_progress would say "lose" at 0 moves whether
    // or not it was met.
    const bool paid = is_goal_reached();
    send_to_component("ui_component", msg::kSettleRun, Value(paid));
    if (paid) send_to_component("tournament_reward_skill", msg::kDispatchReward, Value(""));
}
