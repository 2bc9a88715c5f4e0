// Obstacles on the real game scene, broken by links drawn with touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/SceneMail.h"
#include "engine/scene/Director.h"
#include "support/RoundDriver.h"
#include "support/SceneTest.h"

using engine::Value;
using engine::Vec2;

namespace {

// Obstacles are not linked themselves; they are hurt by what goes on beside them, so each test
// builds a link next to one or around one.
class ObstaclesInPlayTest : public testenv::SceneTest {
protected:
    GameObject* obstacle(const char* key, const Vec2& at, int layers) {
        GameObject* p = get(key);
        p->set("layers", layers);
        p->set_position(at);
        SceneMail::send(scene.get(), "add_sugar", p, Message::N_TUNNEL);
        return p;
    }
    // Drags across the pieces, lifts the finger and lets the paced removal run out.
    void link_and_lift(const std::vector<GameObject*>& pieces) {
        drag(centres(pieces));
        up(pieces.back()->position());
        // 150 frames of 0.004 s make 0.6 s, enough for links of three, whose round closes 0.456 s
        // after the lift.
        step_frames(150, 0.004);
    }
};

}  // namespace

TEST_F(ObstaclesInPlayTest, ThreeLinkedPiecesBesideATwoLayerIceLeaveItAtOneAndASecondLinkBreaksIt) {
    GameObject* ice = obstacle("IceSugar", {420, 530}, 2);
    testenv::Recorder& seen = watch({"ice_break", "remove_sugar"});
    // The middle piece stands at x = 420, 130 from the ice. Three pieces go, yet the ice loses one
    // layer: a link counts as one hit, not one per piece.
    link_and_lift(row("red", {300, 400}, 3));
    EXPECT_EQ(ice->get("layers"), Value(1));
    EXPECT_EQ(seen.count("ice_break"), 1);
    EXPECT_TRUE(scene->is_registered(ice));

    link_and_lift(row("blue", {300, 400}, 3));
    EXPECT_FALSE(scene->is_registered(ice));
    int ice_reported = 0;
    for (const auto& e : seen.entries)
        ice_reported += e.name == "remove_sugar" && e.param.as<GameObject>() == ice;
    EXPECT_EQ(ice_reported, 1);  // the goal handler sees it leave once
}

TEST_F(ObstaclesInPlayTest, AFencedPieceInALinkStaysUnhurtAndTheNextLinkTakesIt) {
    auto reds = row("red", {300, 400}, 3);
    reds[1]->set("fenced", true);
    // The fence uses up the middle piece's removal, so it returns to normal without its fence
    // while its neighbours go.
    link_and_lift(reds);
    EXPECT_TRUE(scene->is_registered(reds[1]));
    EXPECT_FALSE(scene->is_registered(reds[0]));
    EXPECT_EQ(reds[1]->get("state"), Value("normal"));
    EXPECT_FALSE(reds[1]->get_category().has("fenced"));

    // Fresh reds at 300 and 540 go on either side of the survivor, and the new link runs through
    // it.
    auto more = row("red", {300, 400}, 1);
    more.push_back(reds[1]);
    more.push_back(piece("red", {540, 400}));
    link_and_lift(more);
    EXPECT_FALSE(scene->is_registered(reds[1]));
}

TEST_F(ObstaclesInPlayTest, ATimingBombOfThreeLosesTheLevelAfterThreePlayerRoundsWhateverItemRoundsCameBetween) {
    GameObject* bomb = get("TimingBombSugar");
    bomb->set("count_down", 3);
    bomb->set_position({900, 900});
    SceneMail::send(scene.get(), "add_sugar", bomb, Message::N_TUNNEL);
    testenv::RoundDriver driver(scene.get());
    for (int round = 1; round <= 3; ++round) {
        // Both item rounds, one with a piece to hit and one with none, must leave the counter
        // alone. Only the link lowers it, so it reads 2, 1 and 0 after the three rounds.
        driver.tap_special(piece("blue", {200, 900}), {piece("green", {300, 900})});
        driver.tap_special(piece("blue", {200, 900}), {});
        EXPECT_EQ(scene->verdict(), "") << "after the item rounds before player round " << round;
        driver.link(row("red", {300, 400}, 3));
        step_frames(5);
        EXPECT_EQ(bomb->get("count_down"), Value(3 - round));
    }
    EXPECT_EQ(scene->verdict(), "lose_bomb");
}
