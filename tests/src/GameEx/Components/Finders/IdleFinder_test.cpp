#include <gtest/gtest.h>

#include <set>

#include "GameEx/Components/SceneMail.h"
#include "support/SceneTest.h"
#include "support/StandInSpecial.h"

using engine::Value;
using engine::Vec2;

namespace {

using testenv::StandInSpecial;

class IdleFinderTest : public testenv::SceneTest {
protected:
    Value find() { return SceneMail::send(scene->get_component("finder"), "find_link"); }
    static std::size_t hint_size(const Value& answer) { return answer.is_table() ? answer.as_table().size() : 0; }
};

TEST_F(IdleFinderTest, ThreePiecesWithinTheLinksReachAreAHintAndWiderGapsAreNot) {
    auto close = row("red", {200, 300}, 3, 150);  // gaps of 30
    EXPECT_EQ(hint_size(find()), 3u);
    for (GameObject* p : close) SceneMail::send(scene.get(), "remove_sugar", p, Message::N_TUNNEL);
    row("red", {200, 300}, 3, 170);  // gaps of 50
    row("blue", {200, 600}, 2, 150);
    EXPECT_EQ(find(), Value("no_available_link"));
}

// A link drops a pair farther apart than the earlier piece's radius twice plus its range, so
// beside a larger piece only the smaller radius counts; else no reshuffle ever comes.
TEST_F(IdleFinderTest, ALargerPieceJoinsAHintOnlyWithinTheSmallerPiecesReach) {
    for (const auto& [gap, hint] : {std::pair{159.0, true}, std::pair{163.0, false}}) {
        auto pair = row("red", {200, 300}, 2);
        GameObject* large = get("NormalSugar");
        large->set("dynamic", false);
        large->set("color", "red");
        large->set("radius", 64);
        large->set_position({320 + gap, 300});
        SceneMail::send(scene.get(), "add_sugar", large, Message::N_TUNNEL);
        const Value answer = find();
        if (hint) EXPECT_EQ(hint_size(answer), 3u) << "gap " << gap;
        else EXPECT_EQ(answer, Value("no_available_link")) << "gap " << gap;
        pair.push_back(large);
        for (GameObject* p : pair) SceneMail::send(scene.get(), "remove_sugar", p, Message::N_TUNNEL);
    }
}

// Each start asks its own colour of every piece it meets, also of one an earlier start of
// another colour turned down: only pieces of one colour beside each other are the hint.
TEST_F(IdleFinderTest, AStartAsksItsOwnColourOfThePiecesAnEarlierStartTurnedDown) {
    struct Case {
        const char* what;
        std::vector<const char*> colors;  // side by side, in the board's order
        std::set<std::size_t> hint;       // by place in the row
    };
    const Case cases[] = {
        {"a single red beside three blues", {"red", "blue", "blue", "blue"}, {1, 2, 3}},
        {"a red pair beside three blues", {"red", "red", "blue", "blue", "blue"}, {2, 3, 4}},
        {"a blue pair between a red and three reds", {"red", "blue", "blue", "red", "red", "red"}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> board;
        for (std::size_t i = 0; i < c.colors.size(); ++i) board.push_back(piece(c.colors[i], {150 + 150.0 * i, 300}));
        const Value answer = find();
        ASSERT_EQ(hint_size(answer), c.hint.size());
        for (std::size_t i : c.hint) EXPECT_TRUE(answer.as_table().has(board[i])) << "place " << i;
        for (GameObject* p : board) SceneMail::send(scene.get(), "remove_sugar", p, Message::N_TUNNEL);
    }
}

TEST_F(IdleFinderTest, AFreeSpecialIsTheHint) {
    auto special = engine::make<StandInSpecial>("bomb");
    special->set_position({500, 500});
    SceneMail::send(scene.get(), "add_sugar", special.get(), Message::N_TUNNEL);
    const Value hint = find();
    ASSERT_EQ(hint_size(hint), 1u);
    EXPECT_TRUE(hint.as_table().has(special.get()));
}

TEST_F(IdleFinderTest, TwoPiecesAreGameOverAtOnceAndTheFourthFailureInARowEndsTheGame) {
    row("red", {200, 300}, 2);
    EXPECT_EQ(find(), Value("game_over"));
    SceneMail::send(scene->get_component("finder"), "reset_counter");
    piece("blue", {200, 700});
    EXPECT_EQ(find(), Value("no_available_link"));
    EXPECT_EQ(find(), Value("no_available_link"));
    EXPECT_EQ(find(), Value("no_available_link"));
    EXPECT_EQ(find(), Value("game_over"));
    SceneMail::send(scene->get_component("finder"), "reset_counter");
    EXPECT_EQ(find(), Value("no_available_link"));
}

TEST_F(IdleFinderTest, TheHintStaysAvailableWhileItsPiecesTouch) {
    auto reds = row("red", {200, 300}, 3);
    const Value hint = find();
    GameObject* finder = scene->get_component("finder");
    EXPECT_TRUE(SceneMail::send(finder, "check_available", hint).truthy());
    reds[2]->set_position({700, 900});
    EXPECT_FALSE(SceneMail::send(finder, "check_available", hint).truthy());
}

TEST_F(IdleFinderTest, ABoardWithoutAMoveIsShuffledIntoOneCycleOfItsPlainPieces) {
    std::vector<GameObject*> pieces;
    const char* colors[] = {"red", "blue", "green", "yellow", "pink"};
    for (int i = 0; i < 5; ++i) pieces.push_back(piece(colors[i], {200.0 + 170 * i, 300}));
    GameObject* locked = piece("red", {500, 800});
    SceneMail::send(locked, "lock");
    EXPECT_EQ(find(), Value("no_available_link"));
    std::vector<Vec2> before;
    for (GameObject* p : pieces) before.push_back(p->position());
    SceneMail::send(scene->get_component("rearranger"), "rearrange");
    std::set<std::pair<double, double>> places;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vec2 now = pieces[i]->position();
        EXPECT_FALSE(now.x == before[i].x && now.y == before[i].y) << "piece " << i << " moved";
        places.insert({now.x, now.y});
    }
    std::set<std::pair<double, double>> old;
    for (const Vec2& p : before) old.insert({p.x, p.y});
    EXPECT_EQ(places, old) << "each piece took another's place";
    EXPECT_EQ(locked->position().x, 500);
}


// A colourful piece joins a link of the colour it is given but never begins one: colourful pieces
// alone are no move, or a board left with them would show a hint nobody can follow and never be
// reshuffled.
TEST_F(IdleFinderTest, ColourfulPiecesJoinAHintButAreNeverOneByThemselves) {
    struct Case {
        const char* what;
        std::vector<const char*> pieces;  // side by side, gaps of 30; "*" a colourful piece
        std::set<std::size_t> hint;       // by place in the row; empty: no move
    };
    const Case cases[] = {
        {"three colourful pieces", {"*", "*", "*"}, {}},
        {"a colourful piece between two reds", {"red", "*", "red"}, {0, 1, 2}},
        {"two colourful pieces before a red", {"*", "*", "red"}, {0, 1, 2}},
        {"three colourful pieces beside a blue pair", {"*", "*", "*", "blue", "blue"}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> board;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const Vec2 at{150 + 150.0 * i, 300};
            if (std::string(c.pieces[i]) != "*") {
                board.push_back(piece(c.pieces[i], at));
                continue;
            }
            GameObject* wild = get("ColorfulSugar");
            wild->set("dynamic", false);
            wild->set_position(at);
            SceneMail::send(scene.get(), "add_sugar", wild, Message::N_TUNNEL);
            board.push_back(wild);
        }
        piece("green", {900, 1200});  // a piece that links with nothing
        const Value answer = find();
        if (c.hint.empty()) {
            EXPECT_EQ(answer, Value("no_available_link"));
        } else {
            ASSERT_EQ(hint_size(answer), c.hint.size());
            for (std::size_t i : c.hint) EXPECT_TRUE(answer.as_table().has(board[i])) << "place " << i;
        }
        for (const Value& p : SceneMail::send(scene.get(), "query_filter", Value::table()).as_table().sequence())
            SceneMail::send(scene.get(), "remove_sugar", p, Message::N_TUNNEL);
    }
}

}  // namespace
