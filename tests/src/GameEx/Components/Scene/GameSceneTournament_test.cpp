/*
 * Plays whole tournament boards through a scene and checks the order of a round, the lower edge of
 * queries, what a win carries to the next board and how a board is lost. Each test calls
 * start_board, which loads and builds a level and brings the scene to its first hold_section.
 * RoundDriver then feeds it links, taps and messages, while a MessageLog attached as a component
 * notes what the scene sends out. The log is cleared at the first hold, so counts and orders cover
 * the test's own actions.
 */
#include "GameEx/Components/Scene/GameSceneTournament.h"

#include <gtest/gtest.h>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "core/MusicManager.h"
#include "engine/platform/FileUtils.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/RoundDriver.h"
#include "support/TestEnv.h"

using engine::Value;
using leveltest::TestPiece;
using testenv::MessageLog;
using testenv::RoundDriver;

namespace {

class GameSceneTournamentTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        engine::FileUtils::instance().set_program_paths(
            {data_dir_ + "src/", FIXTURE_DIR "/maps/", std::string(SOURCE_ROOT) + "/src/"});
        BoardClasses::register_all();
        SceneClasses::register_all();
        builder_ = &LevelBuilderTournament::new_instance();
        builder_->pre_build();
    }
    void TearDown() override {
        // The scene is destroyed while the global pointer, the object factory and the resource
        // manager are still as the test used them; those are reset afterwards so that the next
        // test starts afresh.
        if (scene_) scene_->destroy();
        scene_ = nullptr;
        GameGlobals::get().Scene = nullptr;
        ObjectFactory::get_instance().clear();
        ResourceManagerEx::new_instance();
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    // Board 1 built into the weekly scene as the weekly builder does, up to its first hold.
    void start_board(const std::string& board) {
        builder_->load_level_design(board);
        scene_ = engine::make<GameSceneTournament>();
        GameGlobals::get().Scene = scene_;  // what the scene builder does
        const Value properties = ConfigManager::get_instance().get_properties("GameScene");
        scene_->set("level_config", builder_->parse_level_config(properties));
        properties.as_table().for_each([&](const Value& k, const Value& v) { scene_->set(k.to_string(), v); });
        log_ = engine::make<MessageLog>(std::initializer_list<const char*>{
            "round_start", "round_finish", "gift_check", "affect_start", "drop_bag", "player_skill_start",
            "game_win", "game_lose", "update_conch", "refresh_board", "add_target", "relive"});
        // The log is attached before the board is built and run, so it also hears the opening
        // messages; they are dropped once the hold is reached.
        scene_->add_component(log_.get(), "ui_component");
        builder_->build_current_level(scene_.get());
        driver().tunnel("run");
        driver().direct("start_animation_finish");
        // A failed ASSERT returns from this helper but not from the test that called it, which
        // goes on with its next line.
        ASSERT_EQ(scene_->section(), "hold_section");
        log_->notes.clear();
    }
    // The fixture keeps a reference to each piece, so the raw pointer handed out stays valid for
    // the whole test. The default height of 500 lies well above the query edge at 250.
    GameObject* piece(const char* color, double y = 500) {
        pieces_.push_back(engine::make<TestPiece>(std::initializer_list<const char*>{"normal", color}));
        pieces_.back()->set_position(540, y);
        return pieces_.back().get();
    }
    RoundDriver driver() { return RoundDriver(scene_.get()); }
    // What is still to be collected. It falls with each "conch" target and goes below zero when
    // more arrive than were asked for.
    int goal() { return scene_->level_progress()["t_req_remain"]["conch"].to_int(); }

    LevelBuilderTournament* builder_ = nullptr;
    engine::Ptr<GameSceneTournament> scene_;
    engine::Ptr<MessageLog> log_;
    std::vector<engine::Ptr<TestPiece>> pieces_;
};

TEST_F(GameSceneTournamentTest, TheGiftCheckLiesBetweenRankAndTheNextSectionOfBothRounds) {
    start_board("GameEx.Resources.Levels.Tournament.B.week_2");
    EXPECT_EQ(scene_->get("type"), Value("tournament"));
    EXPECT_EQ(scene_->get("is_tournament"), Value(true));
    driver().link({piece("red"), piece("red"), piece("red")});
    std::vector<std::string> order;
    // Other names are logged during a round too, so the four of interest are picked out before
    // their order is compared.
    for (const auto& [name, p] : log_->notes)
        if (name == "drop_bag" || name == "gift_check" || name == "affect_start" || name == "player_skill_start")
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"drop_bag", "gift_check", "affect_start", "player_skill_start"}));
    log_->notes.clear();
    // A tapped special runs the other kind of round: it has no affect_start, so gift_check is
    // followed directly by player_skill_start.
    driver().tap_special(piece("special"), {});
    order.clear();
    for (const auto& [name, p] : log_->notes)
        if (name == "drop_bag" || name == "gift_check" || name == "affect_start" || name == "player_skill_start")
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"drop_bag", "gift_check", "player_skill_start"}));
    EXPECT_EQ(scene_->section(), "hold_section");
}

TEST_F(GameSceneTournamentTest, QueriesSeeNothingBelowTwoHundredFifty) {
    start_board("GameEx.Resources.Levels.Tournament.B.week_2");
    // The edge itself is inside: a piece at 250 is found and one half a unit lower is not.
    GameObject* low = piece("red", 249.5);
    GameObject* edge = piece("blue", 250);
    driver().tunnel("add_sugar", Value(low));
    driver().tunnel("add_sugar", Value(edge));
    auto query = MessagePool::get_free_ex("query_filter", Value::table());
    scene_->send_message(query);
    bool saw_low = false, saw_edge = false;
    // The built level may have objects of its own in the result, so the two pieces are looked for
    // by identity instead of counting the answer.
    for (const Value& v : query->x_result.as_table().sequence()) {
        saw_low = saw_low || v.as<GameObject>() == low;
        saw_edge = saw_edge || v.as<GameObject>() == edge;
    }
    EXPECT_FALSE(saw_low);
    EXPECT_TRUE(saw_edge);
}

TEST_F(GameSceneTournamentTest, AWonBoardPaysItsShellsAndTheNextBoardCarriesMovesAndShells) {
    start_board("GameEx.Resources.Levels.Tournament.B.week_2");
    const int first_goal = goal();
    ASSERT_GT(first_goal, 0);
    // With a goal of 10 this sends 11 targets, leaving 11 collected and -1 remaining.
    for (int i = 0; i <= first_goal; ++i) driver().tunnel("target", Value("conch"));  // one beyond the goal
    EXPECT_EQ(scene_->get("conch_collected"), Value(first_goal + 1));
    EXPECT_EQ(goal(), -1);
    driver().link({piece("red"), piece("red"), piece("red")});
    ASSERT_EQ(scene_->verdict(), "win");
    const int moves = scene_->move_left();
    EXPECT_EQ(moves, 39);

    // A copy taken before the change of board, because registered() lists the next board's objects
    // afterwards.
    const auto old_board = scene_->registered();
    driver().direct("reward_conch", Value(15));
    EXPECT_EQ(log_->count("add_target", Value(15)), 1);
    // This starts the change to level 2: refresh_board is sent at once, but the scene stays in
    // clear_section until frames have run.
    driver().direct("reward_skill_finish", Value(""));
    EXPECT_EQ(log_->count("refresh_board", Value(2)), 1);
    EXPECT_EQ(scene_->section(), "clear_section");
    step_frames(40);
    EXPECT_EQ(scene_->current_level(), 2);
    EXPECT_EQ(scene_->section(), "hold_section");
    EXPECT_EQ(scene_->verdict(), "");
    EXPECT_EQ(scene_->move_left(), moves);
    // Shells add up across boards: a first goal of 10 gives 10 + 1 + 15 = 26, while the goal
    // itself starts anew.
    EXPECT_EQ(scene_->get("conch_collected"), Value(first_goal + 1 + 15));
    EXPECT_GT(goal(), 0);
    EXPECT_EQ(scene_->get("level_config")["reqs"], scene_->level_progress()["t_req_remain"]);
    for (const auto& object : old_board) EXPECT_FALSE(scene_->is_registered(object.get()));
    EXPECT_GT(scene_->registered_count(), 0u);
    EXPECT_EQ(log_->count("round_finish", Value("clear")), 1);
    EXPECT_EQ(log_->count("relive"), 1);
}

TEST_F(GameSceneTournamentTest, AtNoMovesTheBoardIsLostEvenWithItsGoalMetAndAContinueWinsIt) {
    start_board("GameEx.Resources.Levels.Tournament.B.week_2");
    // The goal is read once into n because it shrinks with every target; read anew on each pass, a
    // goal of 10 would end the loop after 5.
    for (int i = 0, n = goal(); i < n; ++i) driver().tunnel("target", Value("conch"));
    // Leaves exactly one move whatever the level grants: with 40 left this adds -39. The link then
    // spends it.
    driver().direct("add_move", Value(1 - scene_->move_left()));
    driver().link({piece("red"), piece("red"), piece("red")});
    EXPECT_EQ(scene_->move_left(), 0);
    step_frames(100);
    EXPECT_EQ(scene_->verdict(), "lose");
    EXPECT_TRUE(scene_->is_goal_reached());
    // The continue grants 5 moves, and as the goal was already met the board is won at once,
    // without another link.
    driver().direct("relive", Value(""));
    EXPECT_EQ(scene_->move_left(), 5);
    EXPECT_EQ(scene_->verdict(), "win");
    EXPECT_EQ(log_->count("game_win"), 1);
}

}  // namespace
