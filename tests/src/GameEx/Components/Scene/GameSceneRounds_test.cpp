/*
 * Plays rounds of a level by sending messages to a GameScene and checks the sections it passes
 * through, the moves, the goals and the verdict. A link or a tap opens a round; start_action and
 * finish_action raise and lower a count, and the scene moves on when it is back at zero. With
 * nobody holding, the rest of a round thus runs inside the last finish_action. The start helper
 * brings a level to its first hold section and empties the log, so tests count what follows.
 * Delayed losses, hints and reshuffles run on the clock and are reached by stepping frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "core/LevelPlayer.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/RoundDriver.h"
#include "support/TestEnv.h"

using engine::Value;
using leveltest::TestPiece;
using testenv::MessageLog;
using testenv::RoundDriver;

namespace {

// Only the names listed here reach the log; a count of any other message would be zero whatever
// the scene did.
const std::initializer_list<const char*> kRoundMessages = {
    "round_start", "round_finish", "disable_item", "enable_item", "drop_bag", "affect_start", "enter_transform",
    "player_skill_start", "boss_move_start", "start_skill_start", "game_win", "game_lose", "game_lose_bomb",
    "game_end", "cancel_item_passive", "move_change", "update_score", "bonus_clear", "gift_check", "remove_finish",
    "link_remove_finish", "perform", "cancel"};

// Holds the barrier on one section's broadcast until released.
class Holder : public GameObject {
public:
    // The holder hears the broadcast as a component, so it has to be added to the scene before the
    // section it is meant to hold.
    explicit Holder(const char* message) { set_event_listener(message, {handler_of<&Holder::hold>(), nullptr}); }
    void hold(Message&) {
        ++held;
        // The action starts while the broadcast is still being delivered, so the scene finds the
        // count above zero when it would otherwise move on.
        GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("start_action"));
    }
    // The scene goes on from within this call, so a test can check the next section right after
    // it.
    void let_go() { GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("finish_action")); }
    int held = 0;
};

class GameSceneRoundsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        // Configuration, object factory and resource map are made anew before the scene is built.
        ConfigManager::new_instance().load_default_config();
        ObjectFactory::new_instance();
        ResourceManagerEx::new_instance().load_key_path_map();
        scene_ = make_scene();
        GameGlobals::get().Scene = scene_;  // what the scene builder does
    }
    void TearDown() override {
        // The scene is destroyed while the globals and the factory still stand. The null check
        // covers a SetUp that stopped early.
        if (scene_) scene_->destroy();
        scene_ = nullptr;
        GameGlobals::get().Scene = nullptr;
        // The flag is global and a test may leave it set; the next level would then begin with a
        // bag waiting.
        GameGlobals::get().open_reward_bag = false;
        ObjectFactory::get_instance().clear();
        EngineTest::TearDown();
    }
    // Lets a derived fixture play the same rounds on another kind of scene.
    virtual engine::Ptr<GameScene> make_scene() { return engine::make<GameScene>(); }

    // Runs a level of the given goals and moves up to the first hold section.
    void start(Value reqs, int moves) {
        log_ = engine::make<MessageLog>(kRoundMessages);
        scene_->add_component(log_.get(), "log");
        scene_->set("level_config", Value::record({{"reqs", reqs}, {"move_limit", moves}}));
        driver().tunnel("run");
        // Stands for the end of the opening animation, after which the scene goes on to its hold
        // section.
        driver().direct("start_animation_finish");
        ASSERT_EQ(scene_->section(), "hold_section");
        log_->notes.clear();
    }
    GameObject* piece(const char* color, double x = 540, double y = 500) {
        auto p = engine::make<TestPiece>(std::initializer_list<const char*>{"normal", color});
        p->set_position(x, y);
        // The fixture keeps the piece, so the raw pointer handed to the test stays valid after the
        // scene has removed it.
        pieces_.push_back(p);
        driver().tunnel("add_sugar", Value(p.get()));
        return p.get();
    }
    std::vector<GameObject*> pieces(const char* color, int n) {
        std::vector<GameObject*> out;
        // Pieces stand 20 units apart: three of them are at 400, 420 and 440.
        for (int i = 0; i < n; ++i) out.push_back(piece(color, 400 + 20 * i));
        return out;
    }
    // Built for each call, so it addresses the current scene even after a test has set up a new
    // one.
    RoundDriver driver() { return RoundDriver(scene_.get()); }
    // Reads how much of one goal is still open; a goal that has been met stands at 0.
    Value remaining(const char* kind) { return scene_->level_progress()["t_req_remain"][kind]; }

    engine::Ptr<GameScene> scene_;
    engine::Ptr<MessageLog> log_;
    std::vector<engine::Ptr<TestPiece>> pieces_;
};

// The section broadcasts of the round, in order.
std::vector<std::string> round_broadcasts(const MessageLog& log) {
    static const std::set<std::string> sections = {"round_start", "round_finish", "drop_bag", "affect_start",
                                                   "enter_transform", "player_skill_start", "boss_move_start"};
    std::vector<std::string> out;
    // A string parameter is added after a colon, so round_start with player becomes
    // round_start:player. Other parameters and empty strings leave the bare name.
    for (const auto& [name, param] : log.notes)
        if (sections.count(name))
            out.push_back(name + (param.is_string() && !param.as_string().empty() ? ":" + param.as_string() : ""));
    return out;
}

TEST_F(GameSceneRoundsTest, UnheldPlayerRoundRunsEverySectionWithinTheRemoversFinish) {
    start(Value::record({{"red", 9}}), 10);
    EXPECT_EQ(scene_->round_type(), "game_start");
    const auto link = pieces("red", 3);
    // The order matters: the link opens the round, start_action stands for the remover's work, and
    // the closing finish_action takes the count from 1 to 0. The later sections all run within
    // that one call.
    driver().tunnel("link_remove_start", RoundDriver::list_of(link));
    driver().direct("start_action");
    EXPECT_EQ(scene_->section(), "player_remove_section");
    driver().tunnel("link_remove_finish", RoundDriver::list_of(link));
    driver().direct("finish_action");

    EXPECT_EQ(scene_->section(), "hold_section");
    EXPECT_EQ(scene_->action_count(), 0);
    EXPECT_EQ(round_broadcasts(*log_),
              (std::vector<std::string>{"round_start:player", "drop_bag", "affect_start", "enter_transform",
                                        "player_skill_start", "boss_move_start", "round_finish:player"}));
    EXPECT_EQ(log_->count("round_start"), 1);
    EXPECT_EQ(log_->count("round_finish"), 1);
    // One link costs one move, 10 to 9. No target was reported, so the goal of nine stays open and
    // no verdict falls.
    EXPECT_EQ(scene_->move_left(), 9);
    EXPECT_EQ(scene_->get("state"), Value("hold_section"));
}

TEST_F(GameSceneRoundsTest, AHeldSectionWaitsForItsHolder) {
    auto holder = engine::make<Holder>("affect_start");
    scene_->add_component(holder.get(), "chocolate_manager");
    start(Value::record({{"red", 9}}), 10);
    driver().link(pieces("red", 3));
    EXPECT_EQ(holder->held, 1);
    EXPECT_EQ(scene_->section(), "affect_section");
    // The one open action is the holder's; the remover's own has already finished.
    EXPECT_EQ(scene_->action_count(), 1);
    holder->let_go();
    EXPECT_EQ(scene_->section(), "hold_section");
}

TEST_F(GameSceneRoundsTest, ALoneSpecialTappedIsAnItemRoundThatSpendsNoMove) {
    start(Value::record({{"red", 9}}), 10);
    GameObject* special = piece("special");
    driver().tap_special(special, pieces("red", 2));
    EXPECT_EQ(scene_->move_left(), 10);
    // An item round passes over affect_start, enter_transform and boss_move_start.
    EXPECT_EQ(round_broadcasts(*log_), (std::vector<std::string>{"round_start:item", "drop_bag", "player_skill_start",
                                                                 "round_finish:item"}));
    EXPECT_EQ(scene_->section(), "hold_section");
}

TEST_F(GameSceneRoundsTest, FinishWithoutStartIsAnErrorThatNamesTheSender) {
    start(Value::record({{"red", 9}}), 10);
    auto stray = engine::make<GameObject>();
    stray->set_class_key("FanSugar");
    try {
        // The last argument is the sender, whose class key must turn up in the error text.
        scene_->send_message(MessagePool::get_free_ex("finish_action", Value(), Message::N_DIRECT, Value(stray.get())));
        FAIL() << "no error";
    } catch (const AssertionFailure& e) {
        EXPECT_NE(std::string(e.what()).find("FanSugar"), std::string::npos) << e.what();
    }
    // The refused finish must not pull the count to -1: the next start_action would then only
    // bring it to 0, and the section could not wait for it.
    EXPECT_EQ(scene_->action_count(), 0);
    driver().link(pieces("red", 3));  // the next round is not stalled
    EXPECT_EQ(scene_->section(), "hold_section");
}

TEST_F(GameSceneRoundsTest, ItemsArmOnlyWhileWaitingAndAWithdrawnItemNeverSkipsTheHoldEntry) {
    auto link = engine::make<GameObject>();
    // This property is what the scene switches off while an item is armed.
    link->add_property("enable", true);
    scene_->add_component(link.get(), "link_handler");
    auto hammer = engine::make<MessageLog>(std::initializer_list<const char*>{"perform", "cancel"});
    scene_->add_component(hammer.get(), "HammerSkill");
    auto holder = engine::make<Holder>("start_skill_start");
    scene_->add_component(holder.get(), "StartSkill");
    // The start helper cannot serve here: it insists on reaching the hold section, and the held
    // start skill keeps the level from getting there.
    scene_->set("level_config", Value::record({{"reqs", Value::record({{"red", 9}})}, {"move_limit", 10}}));
    driver().tunnel("run");
    driver().direct("start_animation_finish");
    ASSERT_EQ(scene_->section(), "start_skill_section");

    // Chosen and withdrawn while the start skill still runs: the hold entry must still come.
    driver().direct("perform_item_skill", Value("HammerSkill"));
    driver().direct("cancel_item_skill", Value("HammerSkill"));
    // The request is not kept for later either: the hammer hears neither perform nor cancel while
    // the start skill runs.
    EXPECT_EQ(hammer->notes.size(), 0u);
    EXPECT_EQ(scene_->section(), "start_skill_section");
    // Joins only now, so both counts below belong to the hold entry alone.
    auto ready = engine::make<MessageLog>(std::initializer_list<const char*>{"round_finish", "enable_item"});
    scene_->add_component(ready.get(), "ready");
    holder->let_go();
    EXPECT_EQ(scene_->section(), "hold_section");
    EXPECT_EQ(ready->count("round_finish", Value("game_start")), 1);
    EXPECT_EQ(ready->count("enable_item"), 1);

    driver().direct("perform_item_skill", Value("HammerSkill"));
    // In the hold section, arming an item takes the touch away from the link, and withdrawing the
    // item gives it back.
    EXPECT_EQ(link->get("enable"), Value(false));
    EXPECT_EQ(hammer->names(), std::vector<std::string>{"perform"});
    driver().direct("cancel_item_skill", Value("HammerSkill"));
    EXPECT_EQ(link->get("enable"), Value(true));
    EXPECT_EQ(hammer->names(), (std::vector<std::string>{"perform", "cancel"}));
    driver().direct("perform_item_skill", Value("NoSuchSkill"));
    // A name with no component behind it must leave the link enabled, as no item would be there to
    // take the touch instead.
    EXPECT_EQ(link->get("enable"), Value(true));
}

// ---- verdicts ----

TEST_F(GameSceneRoundsTest, LinksSpendMovesAndCountGoalsDownToAWin) {
    // Goals go down by target messages, one for each; the links themselves only spend moves.
    start(Value::record({{"red", 3}, {"blue", 3}}), 2);
    for (GameObject* p : pieces("red", 3)) driver().tunnel("target", p->get_category().has("red") ? Value("red") : Value());
    driver().link(pieces("red", 3));
    EXPECT_EQ(remaining("red"), Value(0));
    // Red is done but blue still needs three, so the round ends without a verdict.
    EXPECT_EQ(scene_->section(), "hold_section");
    for (int i = 0; i < 3; ++i) driver().tunnel("target", Value("blue"));
    driver().link(pieces("blue", 3));
    EXPECT_EQ(scene_->section(), "clear_section");
    EXPECT_EQ(scene_->verdict(), "win");
    EXPECT_EQ(log_->count("game_win"), 1);
    EXPECT_EQ(log_->count("round_finish", Value("break")), 1);
    // The second link spends the last move and meets the last goal at once; the win takes
    // precedence over running out of moves.
    EXPECT_EQ(scene_->move_left(), 0);
}

TEST_F(GameSceneRoundsTest, AWinWithTheLastMoveFiresItsAchievementAndOneWithMovesToSpareDoesNot) {
    for (int moves : {1, 2}) {
        SCOPED_TRACE(moves);
        // The fixture has already set up a scene on entry. Tearing down and setting up again in
        // each pass gives both move limits a level of their own.
        TearDown();
        SetUp();
        int achievements = 0;
        const auto id = engine::Director::instance().event_dispatcher().add_custom_listener(
            "achv_event", [&](engine::EventCustom& e) { achievements += e.data["achv_id"] == Value("achv_09"); });
        start(Value::record({{"red", 1}}), moves);
        driver().tunnel("target", Value("red"));
        driver().link(pieces("red", 3));
        EXPECT_EQ(scene_->verdict(), "win");
        // A limit of one leaves 0 moves at the win and a limit of two leaves 1; only the first
        // earns achv_09.
        EXPECT_EQ(achievements, moves == 1 ? 1 : 0);
        // The listener refers to this pass's counter and must go before the counter does.
        engine::Director::instance().event_dispatcher().remove_listener(id);
    }
}

TEST_F(GameSceneRoundsTest, OutOfMovesTheLossComesOneAndAHalfSecondsLater) {
    start(Value::record({{"red", 5}}), 1);
    driver().link(pieces("red", 3));
    // Out of moves with the goal still open, the scene stays in this section for now, so a late
    // goal can still count.
    EXPECT_EQ(scene_->section(), "skill_section");
    EXPECT_EQ(log_->count("game_lose"), 0);
    step_frames(85);  // 1.42 s
    EXPECT_EQ(log_->count("game_lose"), 0);
    // 95 frames in all are 1.58 s, just past the delay of 1.5 s.
    step_frames(10);
    EXPECT_EQ(log_->count("game_lose"), 1);
    EXPECT_EQ(log_->count("round_finish", Value("break")), 1);
    EXPECT_EQ(scene_->section(), "clear_section");
    EXPECT_EQ(scene_->verdict(), "lose");
    // Two more seconds show that the loss is not given again.
    step_frames(120);
    EXPECT_EQ(log_->count("game_lose"), 1);
}

TEST_F(GameSceneRoundsTest, AWinIsGivenOnceWhateverRechecksOrLateEventsFollow) {
    // Keeps the skill section open, so the round stops there until let_go.
    auto holder = engine::make<Holder>("player_skill_start");
    scene_->add_component(holder.get(), "role_skill");
    start(Value::record({{"red", 4}}), 1);
    driver().link(pieces("red", 3));
    holder->let_go();  // the last move: lost for now, a recheck pending
    ASSERT_EQ(scene_->section(), "skill_section");
    // A late goal and a late effect inside the skill section bring the win.
    driver().tunnel("target", Value("red"));
    driver().tunnel("target", Value("red"));
    driver().tunnel("target", Value("red"));
    driver().tunnel("target", Value("red"));
    // An action that starts and ends brings the count back to zero, where the scene judges again
    // and finds all four reds met.
    driver().direct("start_action");
    driver().direct("finish_action");
    EXPECT_EQ(scene_->verdict(), "win");
    // 200 frames are 3.3 s, while the recheck was due after 1.5 s. It must find the verdict
    // already given and change nothing, as must the two messages after it.
    step_frames(200);  // past the recheck
    driver().direct("section_end");
    driver().tunnel("cake_remove");
    EXPECT_EQ(log_->count("game_win"), 1);
    EXPECT_EQ(log_->count("game_lose"), 0);
    EXPECT_EQ(log_->count("round_start", Value("clear")), 1);
    EXPECT_EQ(log_->count("round_finish", Value("break")), 1);
}

TEST_F(GameSceneRoundsTest, AContinueGivesFiveMovesAndTheNextRoundFinishCarriesClear) {
    start(Value::record({{"red", 9}}), 1);
    driver().link(pieces("red", 3));
    // 100 frames are 1.67 s, enough for the delayed loss.
    step_frames(100);
    ASSERT_EQ(scene_->verdict(), "lose");
    log_->notes.clear();
    driver().direct("relive", Value(""));
    // The only move was spent, so 0 and 5 make 5. The verdict is emptied so that the level can be
    // judged again.
    EXPECT_EQ(scene_->move_left(), 5);
    EXPECT_EQ(scene_->verdict(), "");
    EXPECT_EQ(scene_->section(), "hold_section");
    EXPECT_EQ(log_->count("round_finish", Value("clear")), 1);
}

TEST_F(GameSceneRoundsTest, BombsAndKeysJudgeOnlyWhileWaiting) {
    start(Value::record({{"red", 1}}), 5);
    driver().tunnel("target", Value("red"));
    // A key that lands in the hold section is judged at once, with no round running; hence no
    // round_finish with break.
    driver().tunnel("cake_remove");
    EXPECT_EQ(scene_->verdict(), "win");
    EXPECT_EQ(log_->count("round_finish", Value("break")), 0);
    // A level already won ignores the explosion. Once relive has emptied the verdict, the same
    // message loses the level.
    driver().direct("timing_bomb_explode");
    EXPECT_EQ(log_->count("game_lose_bomb"), 0);
    driver().direct("relive", Value(""));
    driver().direct("timing_bomb_explode");
    EXPECT_EQ(scene_->verdict(), "lose_bomb");
    EXPECT_EQ(scene_->section(), "clear_section");
}

TEST_F(GameSceneRoundsTest, ABombContinueGivesEveryBombInTheWindowFiveMoreRounds) {
    start(Value::record({{"red", 9}}), 1);
    struct Bomb {
        double count, y, after;
    };
    // Each row is count, height and expected count: 0 becomes 5 and 3 becomes 8, while the bomb at
    // 1500 keeps its 2.
    const Bomb bombs[] = {{0, 500, 5}, {3, 800, 8}, {2, 1500, 2}};  // the last is above the window
    std::vector<engine::Ptr<TestPiece>> placed;
    for (const Bomb& b : bombs) {
        auto bomb = engine::make<TestPiece>(std::initializer_list<const char*>{"timing_bomb"});
        bomb->add_property("count_down", b.count);
        bomb->set_position(540, b.y);
        driver().tunnel("add_sugar", Value(bomb.get()));
        placed.push_back(bomb);
    }
    driver().direct("timing_bomb_explode");
    ASSERT_EQ(scene_->verdict(), "lose_bomb");
    driver().direct("relive_bomb", Value(""));
    // No move was spent before the explosion, so the one left and the five given make 6.
    EXPECT_EQ(scene_->move_left(), 6);
    EXPECT_EQ(scene_->section(), "hold_section");
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i]->get("count_down"), Value(bombs[i].after)) << i;
}

TEST_F(GameSceneRoundsTest, ARefusedBombContinueEndsTheLevelAndThenSoundsTheBlast) {
    auto sound = engine::make<MessageLog>(std::initializer_list<const char*>{"timingbomb_explode"});
    scene_->add_component(sound.get(), "SoundPerformer");
    start(Value::record({{"red", 9}}), 5);
    step_frames(2);  // the level's scene is the running one
    // No explosion was reported before this refusal, so the level closes with the verdict end and
    // not lose_bomb.
    driver().direct("die_bomb", Value(""));
    step_frames(18);  // 0.3 s
    EXPECT_EQ(log_->count("game_end"), 0);
    // 21 frames are 0.35 s: the level ends between 0.3 and 0.35 s, and the sound has not come by
    // then.
    step_frames(3);
    EXPECT_EQ(log_->count("game_end"), 1);
    EXPECT_EQ(scene_->verdict(), "end");
    EXPECT_EQ(sound->notes.size(), 0u);
    step_frames(40);  // 0.99 s in all
    EXPECT_EQ(sound->notes.size(), 1u);
}

// The blast's end keeps the verdict that decided the level; the record only tells it has ended.
TEST_F(GameSceneRoundsTest, ABombLossKeepsItsVerdictOnceTheLevelHasEnded) {
    start(Value::record({{"red", 9}}), 5);
    step_frames(2);
    driver().direct("timing_bomb_explode");
    ASSERT_EQ(scene_->verdict(), "lose_bomb");
    // Lost but not yet ended: in this state a continue can still be taken.
    EXPECT_FALSE(scene_->ended());
    driver().direct("die_bomb", Value(""));
    step_frames(30);
    EXPECT_EQ(log_->count("game_end"), 1);
    // The verdict end is written only where none stands yet, as in the test before; here lose_bomb
    // stays.
    EXPECT_EQ(scene_->verdict(), "lose_bomb");
    EXPECT_TRUE(scene_->ended());
}

TEST_F(GameSceneRoundsTest, ADeadBossSlowsTheGameBrieflyThenFullSpeedReturns) {
    start(Value::record({{"red", 9}}), 5);
    step_frames(2);
    auto& scheduler = engine::Director::instance().scheduler();
    driver().tunnel("boss_dead", Value(""));
    step_frames(20);  // past the 0.3 s delay
    EXPECT_NEAR(scheduler.time_scale(), 0.2, 1e-9);
    step_frames(180);
    // The scheduler belongs to the Director and not to the level, so a scale left at 0.2 would
    // slow whatever runs next.
    EXPECT_EQ(scheduler.time_scale(), 1);
}

TEST_F(GameSceneRoundsTest, ARewardBagOpensItsOfferOnceAndNotInARoundThatEndsTheLevel) {
    auto& events = engine::Director::instance().event_dispatcher();
    int offers = 0;
    events.add_custom_listener("open_reward_bag_enven", [&](engine::EventCustom&) { ++offers; });
    start(Value::record({{"red", 1}}), 5);
    // The flag tells that a bag is waiting. The next round without a verdict turns it into an
    // offer and clears it.
    GameGlobals::get().open_reward_bag = true;
    driver().link(pieces("red", 3));
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(GameGlobals::get().open_reward_bag);
    GameGlobals::get().open_reward_bag = true;
    driver().link(pieces("red", 3));
    EXPECT_EQ(offers, 1);  // the offer goes once a level

    // This listener shares the counter, so an offer sent in the winning round would lift it above
    // 1.
    events.add_custom_listener("open_reward_bag_enven", [&](engine::EventCustom&) { ++offers; });
    GameGlobals::get().open_reward_bag = true;
    driver().tunnel("target", Value("red"));
    driver().link(pieces("red", 3));
    EXPECT_EQ(scene_->verdict(), "win");
    EXPECT_EQ(offers, 1);
    // The flag is cleared although no offer went out, so the bag is not carried past the end of
    // the level.
    EXPECT_FALSE(GameGlobals::get().open_reward_bag);
}

TEST_F(GameSceneRoundsTest, BonusWithNothingToDoIsSkippedAndClearsTheLevel) {
    auto performer = engine::make<MessageLog>(std::initializer_list<const char*>{"perform"});
    scene_->add_component(performer.get(), "bonus_performer");
    start(Value::record({{"red", 1}}), 3);
    driver().tunnel("target", Value("red"));
    driver().link(pieces("red", 3));
    step_frames(2);
    driver().direct("trigger_bonus");
    ASSERT_EQ(performer->notes.size(), 1u);
    // The performer is told the moves left over: the limit of 3 less the one spent.
    EXPECT_EQ(performer->notes[0].second, Value(2));
    driver().direct("bonus_skip");
    step_frames(2);
    EXPECT_EQ(scene_->section(), "clear_section");
    EXPECT_EQ(log_->count("bonus_clear"), 1);
    // The first start with clear comes with the win, the second once the skipped bonus is over.
    EXPECT_EQ(log_->count("round_start", Value("clear")), 2);
}

TEST_F(GameSceneRoundsTest, BonusStepsAlternateBetweenRemoveAndFinish) {
    start(Value::record({{"red", 1}}), 3);
    driver().tunnel("target", Value("red"));
    driver().link(pieces("red", 3));
    driver().direct("bonus_apply_start");
    EXPECT_EQ(scene_->section(), "bonus_remove_section");
    driver().direct("start_action");
    // The replaced piece costs one of the two moves left, which gives the 1 below.
    driver().tunnel("bonus_replace", Value(piece("red")));
    // Closing the action ends the remove section and leads to the finish section, from where the
    // next bonus_apply_start goes back to removing.
    driver().direct("finish_action");
    EXPECT_EQ(scene_->section(), "bonus_finish_section");
    EXPECT_EQ(scene_->move_left(), 1);
    EXPECT_EQ(log_->count("round_finish", Value("bonus")), 1);
    driver().direct("bonus_apply_start");
    EXPECT_EQ(scene_->section(), "bonus_remove_section");
}

}  // namespace

namespace {

// A finder that answers from the board it is told: a hint while `linkable`, otherwise
// "no_available_link" until more than three searches failed in a row.
class FakeFinder : public GameObject {
public:
    FakeFinder() {
        set_event_listener("find_link", {handler_of<&FakeFinder::on_find>(), nullptr});
        set_event_listener("reset_counter", {handler_of<&FakeFinder::on_reset_counter>(), nullptr});
        set_event_listener("check_available", {handler_of<&FakeFinder::on_check>(), nullptr});
    }
    // Answers through the message's x_result. The time of each search is noted whatever the answer
    // is, so tests can check the rhythm.
    void on_find(Message& m) {
        times.push_back(engine::Director::instance().total_time());
        if (linkable) {
            m.x_result = Value::record({{"hint", true}});
            return;
        }
        // The count is raised before it is compared: failures 1 to 3 ask for a reshuffle, and the
        // fourth ends the game.
        m.x_result = ++failed > 3 ? Value("game_over") : Value("no_available_link");
    }
    void on_reset_counter(Message&) { failed = 0; }
    void on_check(Message& m) { m.x_result = linkable; }
    bool linkable = true;
    int failed = 0;
    std::vector<double> times;
};

class IdleHintTest : public GameSceneRoundsTest {
protected:
    void SetUp() override {
        GameSceneRoundsTest::SetUp();
        finder_ = engine::make<FakeFinder>();
        indicator_ = engine::make<MessageLog>(std::initializer_list<const char*>{"start_indicate", "stop_indicate"});
        rearranger_ = engine::make<MessageLog>(std::initializer_list<const char*>{"rearrange"});
        // The helpers are added before the level starts, so they are in place when the first hold
        // section begins its idle wait.
        scene_->add_component(finder_.get(), "finder");
        scene_->add_component(indicator_.get(), "indicator");
        scene_->add_component(rearranger_.get(), "rearranger");
    }
    // Seconds since the level's first hold section began.
    double since_hold(double t) const { return t - hold_time_; }
    void start_idle(bool linkable) {
        finder_->linkable = linkable;
        start(Value::record({{"red", 9}}), 10);
        // Read as soon as start has reached the hold section, so search times can be measured from
        // the moment the idle wait begins.
        hold_time_ = engine::Director::instance().total_time();
    }
    // Rounds to the nearest frame; plain truncation could lose a frame where the product comes out
    // just under a whole number.
    void step_seconds(double s) { step_frames(static_cast<int>(s * 60 + 0.5)); }

    engine::Ptr<FakeFinder> finder_;
    engine::Ptr<MessageLog> indicator_, rearranger_;
    double hold_time_ = 0;
};

TEST_F(IdleHintTest, AHintShowsTwoSecondsAfterTheRoundAndGoesAtTheNextTouch) {
    start_idle(true);
    step_seconds(1.9);
    EXPECT_EQ(indicator_->count("start_indicate"), 0);
    // 1.9 and 0.2 make 2.1 s, just past the wait of two seconds.
    step_seconds(0.2);
    EXPECT_EQ(indicator_->count("start_indicate"), 1);
    step_seconds(5);
    EXPECT_EQ(indicator_->count("start_indicate"), 1);  // the shown hint still holds
    driver().direct("touch_down");
    EXPECT_EQ(indicator_->count("stop_indicate"), 1);
    step_seconds(5);
    EXPECT_EQ(indicator_->count("start_indicate"), 1);  // no search while the finger is down
    driver().direct("touch_up");
    // The wait starts over at the release, so the second hint needs two seconds counted from
    // there.
    step_seconds(2.1);
    EXPECT_EQ(indicator_->count("start_indicate"), 2);
}

TEST_F(IdleHintTest, ABoardWithoutALinkIsReshuffledThriceAndTheFourthFailureEndsTheLevel) {
    auto hud = engine::make<MessageLog>(std::initializer_list<const char*>{"rearrange_start", "game_end"});
    scene_->add_component(hud.get(), "ui_component");
    LevelPlayer& player = LevelPlayer::get();
    // Read before the level is played, because the loss at its end is added to the stored count.
    const int failures = player.fail_times(player.current_level());
    start_idle(false);
    step_seconds(12);
    ASSERT_EQ(finder_->times.size(), 4u);
    // Two seconds of waiting lead to a search, and one second after a failed search comes the
    // reshuffle that starts the wait again: a cycle of three seconds.
    const double expected[] = {2, 5, 8, 11};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(since_hold(finder_->times[i]), expected[i], 0.05) << i;
    EXPECT_EQ(hud->count("rearrange_start"), 3);
    // The fourth search, at 11 s, answers game_over and so brings no reshuffle of its own.
    EXPECT_EQ(rearranger_->count("rearrange"), 3);
    EXPECT_EQ(hud->count("game_end"), 1);
    EXPECT_EQ(scene_->section(), "clear_section");
    EXPECT_EQ(scene_->verdict(), "end");
    EXPECT_TRUE(scene_->ended());
    EXPECT_EQ(player.fail_times(player.current_level()), failures + 1) << "the level ended lost";
}

TEST_F(IdleHintTest, TheReshuffleComesOneSecondAfterItsSearchEvenIfTouched) {
    start_idle(false);
    step_seconds(2.1);
    EXPECT_EQ(rearranger_->count("rearrange"), 0);
    // Touched at 2.1 s, with the reshuffle due at 3 s. A touch takes away a hint but does not call
    // off a reshuffle already on its way.
    driver().direct("touch_down");
    step_seconds(1);
    EXPECT_EQ(rearranger_->count("rearrange"), 1);
}

TEST_F(IdleHintTest, ALinkAfterTwoFailedSearchesGivesTheBoardThreeReshufflesAgain) {
    start_idle(false);
    step_seconds(5.1);
    // The searches at 2 and 5 s have failed, and the reshuffle at 3 s is done.
    ASSERT_EQ(finder_->failed, 2);
    driver().link(pieces("red", 3));
    EXPECT_EQ(finder_->failed, 0);
    // The reshuffle already due at 6 s restarts the search timer: searches at 8, 11 and 14 s.
    step_seconds(10.1);
    // The clock stands at 15.2 s. The reshuffles at 3 and 6 s belong to the searches before the
    // link, those at 9, 12 and 15 s to the ones after it. Without the reset, the search at 11 s
    // would be the fourth failure and end the level.
    EXPECT_EQ(rearranger_->count("rearrange"), 2 + 3);
    EXPECT_EQ(scene_->verdict(), "");
}

// A key that lands and wins the level in the second before a due reshuffle leaves the board as
// it was: no reshuffle and no later search follow the verdict.
TEST_F(IdleHintTest, AReshuffleDueWhenTheLevelIsWonDoesNotCome) {
    start_idle(false);
    step_seconds(2.1);
    ASSERT_EQ(finder_->times.size(), 1u);
    // Nine targets meet the goal of nine; the key that follows has the scene judge while it is
    // still waiting.
    for (int i = 0; i < 9; ++i) driver().tunnel("target", Value("red"));
    driver().tunnel("cake_remove");
    ASSERT_EQ(scene_->verdict(), "win");
    // The reshuffle was due at 3 s and the clock now runs to 8.1 s, far enough for it and a
    // further search to have shown up.
    step_seconds(6);
    EXPECT_EQ(rearranger_->count("rearrange"), 0);
    EXPECT_EQ(finder_->times.size(), 1u);
}

}  // namespace
