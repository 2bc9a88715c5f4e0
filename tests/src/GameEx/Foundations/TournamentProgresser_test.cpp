/*
 * Checks the order in which TournamentProgresser hands out weekly boards: start() reads the table
 * and its boards and begins a run, and each get_next_level() then returns the module path of one
 * board. TournamentProgresserTest looks in the test's own directory before the fixture maps, so a
 * test can lay its own table or board over them with write_module. ShippedBoardsTest reads the
 * real boards and also checks how they are laid out. Draws are random, so generators are seeded
 * and the checks hold for whole groups of draws.
 */
#include "GameEx/Foundations/TournamentProgresser.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "GameEx/Foundations/LevelDataError.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

const std::string kBoards = "GameEx.Resources.Levels.Tournament.";

class TournamentProgresserTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::instance().set_program_paths({data_dir_ + "src/", FIXTURE_DIR "/maps/"});
    }


    static TournamentProgresser progresser(uint64_t seed) {
        auto random = RandomGenerator::create();
        random->seed(static_cast<int64_t>(seed));
        return TournamentProgresser(random, [](const std::string& key) { return key != "NoSuchSugar"; });
    }
};

// Cuts the one character after the prefix, so a path ending in Tournament.B.week_2 gives "B". A
// path shorter than the prefix makes substr throw.
std::string folder(const std::string& path) { return path.substr(kBoards.size(), 1); }

TEST_F(TournamentProgresserTest, ShippedTableWalksTheDifficultiesThenStaysOnTheLast) {
    for (uint64_t seed : {1u, 2u, 7u, 42u, 1000u}) {
        SCOPED_TRACE(seed);
        auto p = progresser(seed);
        p.start();
        std::vector<std::string> run;
        for (int i = 0; i < 30; ++i) run.push_back(p.get_next_level());
        // Draws 0 to 7 come in pairs: i = 0, 2, 4, 6 gives A, B, C, D through 'A' + i / 2, and the
        // two boards of a pair must differ.
        for (int i = 0; i < 8; i += 2) {
            const std::string expected(1, static_cast<char>('A' + i / 2));
            EXPECT_EQ(folder(run[i]), expected);
            EXPECT_EQ(folder(run[i + 1]), expected);
            EXPECT_NE(run[i], run[i + 1]);
        }
        EXPECT_EQ((std::set<std::string>{run[8], run[9], run[10]}).size(), 3u);  // a whole first pass
        for (int i = 8; i < 30; ++i) {
            EXPECT_EQ(folder(run[i]), "E");
            // Draw 7 comes from D, so comparing draw 8 with it would prove nothing about E; the
            // check for repeats starts at draw 9.
            if (i > 8) {
                EXPECT_NE(run[i], run[i - 1]);
            }
        }
    }
}

TEST_F(TournamentProgresserTest, StartInTheMiddleOfARunBeginsAgainAtTheFirstDifficulty) {
    auto p = progresser(3);
    p.start();
    // Five draws use up A and B and take one board of C. The restart must drop both the position
    // and the counts, so that A again gives two boards before B.
    for (int i = 0; i < 5; ++i) p.get_next_level();
    p.start();
    EXPECT_EQ(folder(p.get_next_level()), "A");
    EXPECT_EQ(folder(p.get_next_level()), "A");
    EXPECT_EQ(folder(p.get_next_level()), "B");
}

TEST_F(TournamentProgresserTest, DrawsByWeightAndNeverABoardOfWeightZero) {
    // Weights may be numbers or numeric strings; the n-th weight belongs to week_n, so week_2 has
    // weight 0 here. The single difficulty is also the last one, which is why it repeats
    // "INFINITY".
    write_module(kBoards + "TournamentConfig",
                 R"({"difficulty": ["A"], "distribute": {"A": {"prob": [3, 0, "1"], "repeat": "INFINITY"}}})");
    int first_is_one = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        auto p = progresser(seed);
        p.start();
        const std::string first = p.get_next_level();
        first_is_one += first == kBoards + "A.week_1";
        for (int i = 0; i < 5; ++i) EXPECT_NE(p.get_next_level(), kBoards + "A.week_2");
    }
    // Board 1 weighs three times board 3: about 150 of 200 runs open with it.
    EXPECT_GT(first_is_one, 125);
    // The count spreads by about sqrt(200 * 0.75 * 0.25) = 6, so a margin of 25 on each side
    // leaves room for chance but still tells 3:1 from even odds, which would give about 100.
    EXPECT_LT(first_is_one, 175);
}

TEST_F(TournamentProgresserTest, RefusesATableOrBoardThatWouldStopARun) {
    struct Case {
        const char* what;
        const char* table;
        const char* board;  // text written over board A.week_1, or null
        const char* in_message;
    };
    // Each case breaks one rule that start() enforces. A difficulty that hands out more than one
    // board needs two with positive weight, as boards in a row must differ; in the last table the
    // fourth weight is positive but there is no week_4 map.
    const Case cases[] = {
        {"a difficulty without its row", R"({"difficulty": ["A", "E"], "distribute": {
             "E": {"prob": [1, 1], "repeat": "INFINITY"}}})",
         nullptr, "TournamentConfig.json: difficulty \"A\" has no \"distribute\" record"},
        {"no board of positive weight", R"({"difficulty": ["A", "E"], "distribute": {
             "A": {"prob": [0, "0"], "repeat": 1}, "E": {"prob": [1, 1], "repeat": "INFINITY"}}})",
         nullptr, "difficulty \"A\" has no board of positive weight"},
        {"two boards to hand out from one", R"({"difficulty": ["A", "E"], "distribute": {
             "A": {"prob": [1, 0], "repeat": 2}, "E": {"prob": [1, 1], "repeat": "INFINITY"}}})",
         nullptr, "difficulty \"A\" hands out more than one board but has only one"},
        {"endless with one board", R"({"difficulty": ["E"], "distribute": {
             "E": {"prob": [1], "repeat": "INFINITY"}}})",
         nullptr, "difficulty \"E\" hands out more than one board but has only one"},
        {"a last difficulty that ends", R"({"difficulty": ["A", "E"], "distribute": {
             "A": {"prob": [1, 1], "repeat": 2}, "E": {"prob": [1, 1], "repeat": 5}}})",
         nullptr, "the last difficulty \"E\" must repeat \"INFINITY\""},
        {"a repeat that is no count", R"({"difficulty": ["A", "E"], "distribute": {
             "A": {"prob": [1, 1], "repeat": "twice"}, "E": {"prob": [1, 1], "repeat": "INFINITY"}}})",
         nullptr, "difficulty \"A\": \"repeat\" must be a whole number"},
        {"no difficulties", R"({"difficulty": [], "distribute": {}})", nullptr, "lists no difficulty"},
        {"a board with a boss", nullptr,
         R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124,
             "properties": [{"name": "has_boss", "type": "bool", "value": true}]})",
         "A/week_1.json: has_boss is set, but a weekly board cannot have a boss"},
        {"a board naming an unknown class", nullptr,
         R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124,
             "layers": [{"type": "objectgroup", "name": "NoSuchSugar", "objects": []}]})",
         "A/week_1.json: unknown class key \"NoSuchSugar\""},
        {"a board that is not there", R"({"difficulty": ["A", "E"], "distribute": {
             "A": {"prob": [1, 0, 0, 1], "repeat": 2}, "E": {"prob": [1, 1], "repeat": "INFINITY"}}})",
         nullptr, "A.week_4: cannot read the level map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before wrote; a broken table left here would otherwise hide the
        // fixture table from the cases that write only a board.
        engine::FileUtils::remove_directory(data_dir_ + "src");
        if (c.table) write_module(kBoards + "TournamentConfig", c.table);
        if (c.board) write_module(kBoards + "A.week_1", c.board);
        auto p = progresser(1);
        try {
            p.start();
            ADD_FAILURE() << "started";
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.in_message), std::string::npos) << e.what();
        }
        // A failed start() leaves no run behind, so drawing is a misuse and not a data error.
        EXPECT_THROW(p.get_next_level(), std::logic_error);
    }
}

}  // namespace

// The boards the game ships, read from the source tree alone.
class ShippedBoardsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::instance().set_program_paths({std::string(SOURCE_ROOT) + "/src/"});
    }
};

TEST_F(ShippedBoardsTest, EveryDrawnBoardPlacesItsGoalsConchesInTheBandAndTheSpareOneIsNeverDrawn) {
    struct Case {
        std::string board;
        bool drawn;
    };
    std::vector<Case> cases;
    for (const char* d : {"A", "B", "C", "D", "E"})
        for (int i = 1; i <= 3; ++i) cases.push_back({std::string(d) + ".week_" + std::to_string(i), true});
    cases.push_back({"F.week_1", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const auto parsed = TileMapParser([](const std::string&) { return true; }).parse(kBoards + c.board, std::nullopt);
        const auto* scene = parsed.find("GameScene");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->properties["req_1_type"], engine::Value("conch"));
        EXPECT_EQ(scene->properties["gravity"].to_int(), -300);
        EXPECT_FALSE(TileMapParser::is_true(scene->properties["has_boss"]));
        int conches = 0;
        for (const auto& p : parsed.canvas) {
            if (p.name == "FrameSugar") continue;
            if (p.name == "TopEmitter") {
                EXPECT_LT(p.position.y, 250) << "emitters stand below the band";
                continue;
            }
            conches += p.name == "ConchSugar";
            EXPECT_GE(p.position.y, 250);
            EXPECT_LE(p.position.y, 1480);
        }
        // A drawn board needs exactly as many conches as its goal asks for; the spare one has none
        // although its goal names them too.
        if (c.drawn) EXPECT_EQ(conches, scene->properties["req_1_amount"].to_int());
        else EXPECT_EQ(conches, 0);
    }
    auto random = RandomGenerator::create();
    random->seed(5);
    TournamentProgresser p(random, [](const std::string&) { return true; });
    p.start();
    std::string last;
    // A long run, so that a rare draw from folder F or a board coming twice in a row would show.
    // The empty start value of last lets the first comparison pass.
    for (int i = 0; i < 200; ++i) {
        const std::string next = p.get_next_level();
        EXPECT_EQ(next.find(".F."), std::string::npos);
        EXPECT_NE(next, last);
        last = next;
    }
}
