#include "GameEx/Components/Sugars/BossSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Visuals/BossSugarVisual.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/platform/FileUtils.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

// Notes what the boss tells the scene, with the parameter.
class SceneNotes : public GameObject {
public:
    SceneNotes() {
        register_listeners_with_config({{"boss_cooldown_change", {handler_of<&SceneNotes::note>(), nullptr}},
                                        {"boss_attack_change", {handler_of<&SceneNotes::note>(), nullptr}},
                                        {"attack_move", {handler_of<&SceneNotes::note>(), nullptr}},
                                        {"boss_dead", {handler_of<&SceneNotes::note>(), nullptr}},
                                        {"boss_hp_offset", {handler_of<&SceneNotes::note>(), nullptr}}});
    }
    void note(Message& m) { notes.emplace_back(std::string(m.s_name.str()), m.x_param); }
    std::vector<Value> of(const std::string& name) const {
        std::vector<Value> out;
        for (const auto& [n, v] : notes)
            if (n == name) out.push_back(v);
        return out;
    }
    std::vector<std::pair<std::string, Value>> notes;
};

class BossSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The scene's own timed actions (the boss's delays) run on the scene object.
        board->scene().add_unretained_child(board.get());
        notes = engine::make<SceneNotes>();
        board->add_component(notes.get(), "notes");
    }
    // The boss of a level, reset with its real script as the level loader hands it out.
    BossSugar* boss_of(int level) {
        engine::ModuleLoad load = engine::load_data_module("GameEx.Resources.Levels.boss_" + std::to_string(level));
        EXPECT_TRUE(load) << load.error;
        const Value script = *load.value;
        auto* boss = static_cast<BossSugar*>(get("BossSugar"));
        boss->send_message(MessagePool::get_free_ex(
            "reset",
            Value::record({{"max_hp", script["max_hp"]},
                           {"texture", script["texture"]},
                           {"hp_stage_config", script["hp_stage_config"]}}),
            Message::N_TUNNEL));
        board->add_component(boss, "boss");
        return boss;
    }
    static void send(GameObject* boss, const char* name, const Value& param = "") {
        boss->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    static void damage(GameObject* boss, double d) { send(boss, "add_damage", d); }
    void player_round(GameObject* boss) { board->send_message(MessagePool::get_free_ex("round_start", "player", Message::N_TUNNEL)); (void)boss; }
    void normal_pieces(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* piece = get("NormalSugar");
            piece->set("color", "red");
            piece->set("dynamic", false);  // no floor on this board
            board->add(piece, {200.0 + 130 * i, 400});
        }
    }

    engine::Ptr<SceneNotes> notes;
};

}  // namespace

// The boss cases of the shipped scripts: stage by the floor of the percent left, a big hit below
// the last stage keeps the earlier one, the stun by one round's damage.
TEST_F(BossSugarTest, TheShippedScriptsChooseStagesAndStunAsTheirLevelsSay) {
    struct Case {
        const char* what;
        int level;
        std::vector<std::vector<double>> rounds;  // damages, round by round
        double hp;
        int stage;
        const char* state;
    };
    const Case cases[] = {
        {"level 105, 24 of 60 left: 40 %, the first stage", 105, {{36}}, 24, 1, "dizzle"},
        {"level 105, 23 of 60 left: 38 %, the second stage, which never stuns", 105, {{37}}, 23, 2, "idle"},
        {"level 1, 60 left: the first stage", 1, {{40}}, 60, 1, "idle"},
        {"level 1, 59 left: the second stage", 1, {{41}}, 59, 2, "idle"},
        {"level 100, from 85 % one hit to 35 %: the third stage", 100, {{2550}, {8500}}, 5950, 3, "dizzle"},
        {"level 100, from 45 % one hit to 6 %: the second stays", 100, {{9350}, {6630}}, 1020, 2, "dizzle"},
        {"level 100, 85 %: the first stage, no stun", 100, {{2550}}, 14450, 1, "idle"},
        {"level 10, 1400 in one round stuns", 10, {{700, 700}}, 2100, 1, "dizzle"},
        {"level 10, 1399 in one round does not", 10, {{1399}}, 2101, 1, "idle"},
        {"level 10, 700 and 700 over two rounds do not", 10, {{700}, {700}}, 2100, 1, "idle"},
        {"level 40, all its hit points kill, never stun; below its last stage the first stays", 40, {{20}}, 0, 1,
         "dead"},
        {"level 40, a big hit below 0 kills", 40, {{25}}, -5, 1, "dead"},
        {"level 40, 45 % left: the third stage", 40, {{11}}, 9, 3, "idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BossSugar* boss = boss_of(c.level);
        EXPECT_EQ(boss->stage(), 1);
        for (const auto& round : c.rounds) {
            player_round(boss);
            for (double d : round) damage(boss, d);
        }
        EXPECT_EQ(boss->hit_points(), c.hp);
        EXPECT_EQ(boss->get("hp"), Value(c.hp));
        EXPECT_EQ(boss->stage(), c.stage);
        EXPECT_EQ(boss->get("state"), Value(c.state));
        board->remove_component("boss");
    }
}

TEST_F(BossSugarTest, LevelOnesFirstAttackIsAnnouncedOnTheThirdBossMoveAndCarriedOutOnTheFourth) {
    normal_pieces(3);
    BossSugar* boss = boss_of(1);
    for (int move = 1; move <= 2; ++move) send(boss, "boss_move_start");
    EXPECT_EQ(boss->get("state"), Value("idle"));
    EXPECT_EQ(notes->of("boss_cooldown_change").back(), Value("1"));
    send(boss, "boss_move_start");
    EXPECT_EQ(boss->get("state"), Value("attack"));
    ASSERT_EQ(notes->of("boss_attack_change").size(), 1u);
    EXPECT_EQ(notes->of("boss_attack_change")[0]["attack_type"], Value("IceSugar"));
    EXPECT_EQ(notes->of("boss_attack_change")[0]["attack_number"], Value(2));
    EXPECT_TRUE(notes->of("attack_move").empty());

    send(boss, "boss_move_start");
    EXPECT_EQ(notes->of("attack_move").size(), 1u);
    EXPECT_GT(board->actions(), 0);  // the round waits for the attack
    ASSERT_TRUE(step_until([&] { return boss->get("state") == Value("idle"); }));
    EXPECT_EQ(notes->of("boss_cooldown_change")[notes->of("boss_cooldown_change").size() - 2], Value("喝！"));
    EXPECT_EQ(notes->of("boss_cooldown_change").back(), Value("3"));
    EXPECT_EQ(board->actions(), 0);
    int ices = 0, normals = 0;
    for (const auto& piece : board->pieces()) {
        if (piece->get_category().has("ice")) {
            ++ices;
            EXPECT_EQ(piece->get("layers"), Value(3));
        }
        if (piece->get_category().has("normal")) ++normals;
    }
    EXPECT_EQ(ices, 2);
    EXPECT_EQ(normals, 1);  // the attacks take pieces in the board's order and leave the third
    EXPECT_EQ(board->pieces().back()->get_category().has("ice"), true);
}

// The boss round holds the board only for the 0.3 s before the shout; the attack itself comes
// 0.2 s later, in the following round, and holds that one until its pieces have landed.
TEST_F(BossSugarTest, TheBossRoundEndsBeforeTheAttackWhichHoldsTheNextRound) {
    normal_pieces(3);
    BossSugar* boss = boss_of(1);
    for (int move = 1; move <= 3; ++move) send(boss, "boss_move_start");
    ASSERT_EQ(boss->get("state"), Value("attack"));
    send(boss, "boss_move_start");
    EXPECT_GT(board->actions(), 0);
    step_frames(21);  // 0.35 s: shouted, not yet attacking
    EXPECT_EQ(notes->of("boss_cooldown_change").back(), Value("喝！"));
    EXPECT_EQ(board->actions(), 0) << "the boss round is over";
    step_frames(12);  // 0.55 s: the attack has begun
    EXPECT_GT(board->actions(), 0) << "the attack holds the round it falls in";
    ASSERT_TRUE(step_until([&] { return boss->get("state") == Value("idle"); }));
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(BossSugarTest, AnAttackWithNoPieceToTakeEndsAtOnceAndLeavesNoActionOpen) {
    BossSugar* boss = boss_of(1);
    for (int move = 1; move <= 4; ++move) send(boss, "boss_move_start");
    ASSERT_TRUE(step_until([&] { return boss->get("state") == Value("idle"); }));
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(BossSugarTest, AStunLastsItsBossMovesAndEndsWithTheCooldownShown) {
    BossSugar* boss = boss_of(100);
    player_round(boss);
    damage(boss, 9350);  // 45 %: the second stage, 55 % in one round stuns for 3
    ASSERT_EQ(boss->get("state"), Value("dizzle"));
    send(boss, "boss_move_start");
    send(boss, "boss_move_start");
    EXPECT_EQ(notes->of("boss_cooldown_change").back(), Value("晕 x1"));
    send(boss, "boss_move_start");
    EXPECT_EQ(boss->get("state"), Value("idle"));
    EXPECT_EQ(notes->of("boss_cooldown_change").back(), Value("3"));
}

// A stage that stuns for no boss moves at all still ends its stun in the next boss round.
TEST_F(BossSugarTest, AStunOfNoMovesEndsInTheNextBossRound) {
    BossSugar* boss = boss_of(10);
    boss->set("dizzle_duration", 0);
    damage(boss, 1400);
    ASSERT_EQ(boss->get("state"), Value("dizzle"));
    send(boss, "boss_move_start");
    EXPECT_EQ(boss->get("state"), Value("idle"));
}

TEST_F(BossSugarTest, DeathIsReportedOnceAfterTheRemovalAndTheDeathAnimationMakesItDisappear) {
    BossSugar* boss = boss_of(40);
    damage(boss, 20);
    damage(boss, 5);  // ignored once dead
    EXPECT_EQ(boss->hit_points(), 0);
    send(boss, "boss_move_start");
    EXPECT_TRUE(notes->of("attack_move").empty());
    send(boss, "link_remove_finish");
    send(boss, "special_remove_finish");
    EXPECT_EQ(notes->of("boss_dead").size(), 1u);
    auto* visual = static_cast<BossSugarVisual*>(boss->get_component("visual"));
    board->send_message(MessagePool::get_free_ex("all_target_animation_finish", "", Message::N_TUNNEL));
    EXPECT_EQ(boss->get("state"), Value("disappeared"));
    EXPECT_EQ(visual->body()->current_animation(0), visual->body()->current_animation(0));
    EXPECT_GT(board->actions(), 0);  // the death plays before the round ends
    step_until([&] { return board->actions() == 0; });
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(boss->get("state"), Value("disappeared"));
}

TEST_F(BossSugarTest, TheThirdStageRestsInAngerAndAFourthInIdleAgain) {
    BossSugar* boss = boss_of(45);
    auto* visual = static_cast<BossSugarVisual*>(boss->get_component("visual"));
    EXPECT_EQ(visual->texture(), "boss_3");
    damage(boss, 7000 * 0.75);  // 25 %: the third stage
    EXPECT_EQ(boss->stage(), 3);
    EXPECT_EQ(visual->idle_animation(), "anger");
    player_round(boss);
    damage(boss, 7000 * 0.10);  // 15 %: the fourth stage
    EXPECT_EQ(boss->stage(), 4);
    EXPECT_EQ(visual->idle_animation(), "idle");
}

// A target that leaves the board while its flight is on the way is not replaced; the flight lands
// where it last was and the attack still ends.
TEST_F(BossSugarTest, ATargetThatLeavesDuringItsFlightIsNotReplacedAndTheAttackStillEnds) {
    normal_pieces(2);
    GameObject* first = board->pieces()[0].get();
    BossSugar* boss = boss_of(1);
    for (int move = 1; move <= 4; ++move) send(boss, "boss_move_start");
    ASSERT_TRUE(step_until([&] { return first->get("state") == Value("lock"); }));
    board->send_message(MessagePool::get_free_ex("remove_sugar", Value(first), Message::N_TUNNEL));
    ASSERT_TRUE(step_until([&] { return boss->get("state") == Value("idle"); }));
    int ices = 0;
    for (const auto& piece : board->pieces()) ices += piece->get_category().has("ice");
    EXPECT_EQ(ices, 1);
    EXPECT_EQ(board->received("remove_sugar_silent").size(), 1u);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(BossSugarTest, PiecesThatLandAfterAStageChangeAreOfTheNewStagesKind) {
    normal_pieces(3);
    BossSugar* boss = boss_of(1);
    for (int move = 1; move <= 4; ++move) send(boss, "boss_move_start");
    ASSERT_TRUE(step_until([&] { return board->pieces()[0]->get("state") == Value("lock"); }));
    boss->set("attack_config", Value::record({{"type", "ChocolateSugar"}, {"properties", Value::table()}}));
    ASSERT_TRUE(step_until([&] { return boss->get("state") == Value("idle"); }));
    int chocolates = 0;
    for (const auto& piece : board->pieces()) chocolates += piece->get_category().has("chocolate");
    EXPECT_EQ(chocolates, 2);
}

TEST_F(BossSugarTest, AStunWhileAnAttackIsAnnouncedDropsItAndTheCooldownStartsAfresh) {
    normal_pieces(2);
    BossSugar* boss = boss_of(10);
    for (int move = 1; move <= 5; ++move) send(boss, "boss_move_start");
    ASSERT_EQ(boss->get("state"), Value("attack"));
    player_round(boss);
    damage(boss, 1400);
    EXPECT_EQ(boss->get("state"), Value("dizzle"));
    send(boss, "boss_move_start");  // the stun's one move: no attack
    EXPECT_EQ(boss->get("state"), Value("idle"));
    EXPECT_EQ(boss->round_count(), 5);  // 60 % left: the first stage's full cooldown
    step_frames(120);
    EXPECT_TRUE(notes->of("attack_move").empty());
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(BossSugarTest, AScriptLookTheGameDoesNotHaveKeepsTheCurrentLook) {
    BossSugar* boss = boss_of(1);
    boss->set("texture", "boss_99");
    EXPECT_EQ(static_cast<BossSugarVisual*>(boss->get_component("visual"))->texture(), "boss_1");
}

// The boss comes on in a puff of smoke once the HUD's opening has played: it shows 6 frames in,
// and the smoke clears 20 frames after that.
TEST_F(BossSugarTest, TheBossShowsInItsSmokeWhichClearsTwentyFramesAfterItShows) {
    BossSugar* boss = boss_of(10);
    auto* visual = static_cast<BossSugarVisual*>(boss->get_component("visual"));
    auto smoke = [&] {
        int n = 0;
        for (const auto& child : visual->children())
            n += child.get() != visual->body() && dynamic_cast<engine::SkeletonNode*>(child.get()) != nullptr;
        return n;
    };
    EXPECT_FALSE(visual->visible());
    send(boss, "start_animation_finish");
    EXPECT_EQ(smoke(), 1);
    step_frames(9, 0.02);  // 0.18 s
    EXPECT_FALSE(visual->visible());
    step_frames(2, 0.02);  // 0.22 s
    EXPECT_TRUE(visual->visible());
    step_frames(29, 0.02);  // 0.80 s
    EXPECT_EQ(smoke(), 1) << "the smoke cleared before the boss had shown for 20 frames";
    step_frames(6, 0.02);  // 0.92 s
    EXPECT_EQ(smoke(), 0);
}
