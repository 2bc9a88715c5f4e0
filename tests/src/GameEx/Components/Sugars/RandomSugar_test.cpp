/*
 * Opens mystery boxes on a test board and looks at what they leave behind. A box carries a list of
 * references, each naming a class, a tile and a weight; one is drawn, and the new piece takes the
 * properties that the tileset registered in SetUp gives for that tile. The opening takes time, so
 * frames must be stepped between the hit and the checks. A box with nothing to draw still has to
 * leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

Value reference(const char* type, int tile, double prob) {
    return Value::record({{"type", type}, {"tile_index", tile}, {"prob", prob}});
}

class RandomSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Delayed calls run on the scene object, which the running scene must hold.
        board->scene().add_unretained_child(board.get());
        // The level's tileset of normal pieces: tile 3 is red, tile 4 green (given twice, the last counts).
        ConfigManager::get_instance().set_tiles(
            "NormalSugar",
            Value::list({Value::record({{"id", 3}, {"properties", Value::record({{"color", "red"}})}}),
                         Value::record({{"id", 4}, {"properties", Value::record({{"color", "blue"}})}}),
                         Value::record({{"id", 4}, {"properties", Value::record({{"color", "green"}})}})}));
    }
    GameObject* mystery(const Value& refs) {
        GameObject* p = get("RandomSugar");
        p->set("ref", refs);
        p->set("dynamic", false);
        board->add(p, {540, 700});
        return p;
    }
    // Opens a mystery piece and answers what came out, or null.
    GameObject* open(GameObject* p) {
        // Holding the pieces by Ptr keeps them alive through the opening, so a new piece cannot
        // turn up at the address of a freed one and be taken for an old one.
        const std::vector<engine::Ptr<GameObject>> before = board->pieces();
        SceneMail::send(p, "start_remove", "", Message::N_TUNNEL);
        step_frames(20);
        EXPECT_FALSE(board->has(p));
        for (const auto& piece : board->pieces())
            if (std::find(before.begin(), before.end(), piece) == before.end()) return piece.get();
        return nullptr;
    }
};

TEST_F(RandomSugarTest, TheOpenedBoxLeavesAPieceOfTheReferredTileAtItsPlaceAfterTheOpening) {
    GameObject* p = mystery(Value::list({reference("NormalSugar", 4, 1)}));
    SceneMail::send(p, "start_remove", "", Message::N_TUNNEL);
    // The hit only starts the opening: the box stays, with one action pending, and the frames
    // stepped next let it leave and close that action.
    EXPECT_TRUE(board->has(p));
    EXPECT_EQ(board->actions(), 1);  // the opening holds the round
    step_frames(20);
    EXPECT_FALSE(board->has(p));
    EXPECT_EQ(board->actions(), 0);
    ASSERT_EQ(board->pieces().size(), 1u);
    GameObject* out = board->pieces().front().get();
    EXPECT_EQ(out->class_key(), "NormalSugar");
    EXPECT_EQ(out->get("color"), Value("green"));
    EXPECT_EQ(out->position().x, 540);
}

TEST_F(RandomSugarTest, ReferencesAreDrawnByTheirWeights) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i)
        if (GameObject* out =
                open(mystery(Value::list({reference("NormalSugar", 3, 1), reference("NormalSugar", 4, 3)})))) {
            ++seen[out->get("color").to_string()];
            // Clears the spot for the next box, as all 200 are opened at the same place.
            SceneMail::to_scene("remove_sugar", out, Message::N_TUNNEL);
        }
    EXPECT_EQ(seen["red"] + seen["green"], 200);
    // Weights 1 and 3 give green 3 / (1 + 3) = 0.75 of the draws. The tolerance lets through about
    // 130 to 170 of 200. The sum checked before it shows that each box gave a piece and that no
    // other colour came up.
    EXPECT_NEAR(seen["green"] / 200.0, 0.75, 0.1);
}

TEST_F(RandomSugarTest, NothingComesOutOfAnEmptyOrWeightlessListAndTheBoxStillLeaves) {
    EXPECT_EQ(open(mystery(Value::table())), nullptr);
    // A weight of 0 is never drawn, even when it belongs to the only reference.
    EXPECT_EQ(open(mystery(Value::list({reference("NormalSugar", 3, 0)}))), nullptr);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(RandomSugarTest, AnUnknownTileGivesThePieceItsClassPropertiesOnly) {
    // The tileset knows only tiles 3 and 4. An unknown tile still yields a piece, just without
    // tile properties.
    GameObject* out = open(mystery(Value::list({reference("NormalSugar", 99, 1)})));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->class_key(), "NormalSugar");
}

TEST_F(RandomSugarTest, ItsColourIsAPropertyNeverATag) {
    GameObject* p = mystery(Value::table());
    const std::string color = p->get("color").to_string();
    EXPECT_TRUE(color == "blue" || color == "yellow") << color;
    // Were the colour a tag as well, the box would count as a piece of that colour wherever tags
    // are read. Its category carries "random" instead.
    EXPECT_FALSE(p->get_category().has(color));
    EXPECT_TRUE(p->get_category().has("random"));
}

}  // namespace
