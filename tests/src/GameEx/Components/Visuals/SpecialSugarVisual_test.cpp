/*
 * Checks the visuals of the bomb, cross, line and lightning pieces: their skins, the line's arrow,
 * the lit fuse, and the beams and bursts left in the board's effect layer. Pieces are triggered by
 * message, either start_remove for an immediate effect or ignite for one that follows after the
 * fuse, so tests of lit pieces step time before looking. Two tests also send reset to check that a
 * reused piece carries nothing over from its last use.
 */
#include "GameEx/Components/Visuals/SpecialSugarVisual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameEx/Components/SceneMail.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

class SpecialSugarVisualTest : public testenv::BoardTest {
protected:
    GameObject* place(const char* key, const Vec2& at = {540, 700}) {
        GameObject* p = get(key);
        p->set("dynamic", false);
        board->add(p, at);
        return p;
    }
    static SpecialSugarVisual& visual_of(GameObject& piece) {
        return *static_cast<SpecialSugarVisual*>(piece.get_component("visual"));
    }
    // The beams in the effect layer: (position rounded, rotation).
    std::set<std::pair<std::pair<long, long>, long>> beams() const {
        // A set makes the comparison independent of the order in which beams were added. Position
        // and rotation together form the key, since crossing beams can share a position.
        std::set<std::pair<std::pair<long, long>, long>> out;
        for (const auto& child : board->effects().children())
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(child.get());
                s && s->data().name().find("cross_effect") != std::string::npos)
                out.insert({{std::lround(s->position().x), std::lround(s->position().y)}, std::lround(s->rotation())});
        return out;
    }
    // Rounds up to whole frames at 60 a second, so the time that passes is not shorter than asked:
    // 1.5 s gives 90 frames.
    void run_for(double seconds) { step_frames(static_cast<int>(std::ceil(seconds * 60))); }
};

}  // namespace

// The beams lie along the strips the piece clears: the plain strips through it, the ignited ones
// 120 to either side.
TEST_F(SpecialSugarVisualTest, BeamsLieAlongTheStripsThePieceClears) {
    struct Case {
        const char* key;
        double angle;
        bool lit;
        std::set<std::pair<std::pair<long, long>, long>> beams;
    };
    // A line's beam is turned by line_angle + 90, so 0, 45 and 90 give 90, 135 and 180. Lit strips
    // move 120 to both sides: a level line at y 700 gets beams at 820 and 580, and the lit cross
    // uses x 420 and 660 for its upright beams and y 580 and 820 for its level ones.
    const std::vector<Case> cases = {
        {"CrossSugar", 0, false, {{{540, 700}, 0}, {{540, 700}, 90}}},
        {"CrossSugar", 0, true, {{{420, 580}, 90}, {{660, 580}, 90}, {{420, 580}, 0}, {{420, 820}, 0}}},
        {"LineSugar", 0, false, {{{540, 700}, 90}}},
        {"LineSugar", 90, true, {{{540, 820}, 180}, {{540, 580}, 180}}},
        {"LineSugar", 45, false, {{{540, 700}, 135}}},
    };
    for (const auto& c : cases) {
        // Builds a fresh board for each case, so that beams of the case before are not counted.
        // The pair stays balanced with the SetUp and TearDown that the framework itself calls
        // around the test.
        TearDown();
        SetUp();
        GameObject* p = place(c.key);
        p->set("line_angle", c.angle);
        if (c.lit) {
            SceneMail::send(p, "ignite");
            // A lit piece fires after its fuse, so its beams are read 1.6 s later; the unlit
            // branch finds them right after the message.
            run_for(1.6);
        } else {
            SceneMail::send(p, "start_remove");
        }
        EXPECT_EQ(beams(), c.beams) << c.key << " at " << c.angle << (c.lit ? ", lit" : "");
    }
}

TEST_F(SpecialSugarVisualTest, EachKindWearsItsOwnSkinAndTheLineItsDirection) {
    EXPECT_EQ(visual_of(*place("BombSugar")).body()->skin(), "bomb");
    EXPECT_EQ(visual_of(*place("CrossSugar")).body()->skin(), "ten");
    GameObject* line = place("LineSugar");
    line->set("line_angle", 45);
    SpecialSugarVisual& lv = visual_of(*line);
    EXPECT_EQ(lv.body()->skin(), "line");
    ASSERT_NE(lv.arrow(), nullptr);
    // The arrow uses the same rule as the beam, 45 + 90 = 135, so it points along the strip that
    // will be cleared.
    EXPECT_EQ(lv.arrow()->rotation(), 135);
    GameObject* lightning = place("LightningSugar");
    lightning->set("select_color", "green");
    EXPECT_EQ(visual_of(*lightning).body()->skin(), "lightning_green");
    EXPECT_EQ(visual_of(*place("BombSugar")).arrow(), nullptr);
}

TEST_F(SpecialSugarVisualTest, TheLitFuseShowsUntilTheBlastAndAReusedPieceStartsUnlit) {
    GameObject* bomb = place("BombSugar");
    SpecialSugarVisual& v = visual_of(*bomb);
    SceneMail::send(bomb, "ignite");
    // The sparks are a child of the visual named particle_1. Their presence stands for the burning
    // fuse in this test and the next.
    EXPECT_NE(v.child_by_name("particle_1"), nullptr);
    EXPECT_EQ(v.body()->current_animation(0), "set off");
    EXPECT_TRUE(bomb->get("ignited").truthy());
    run_for(1.6);
    EXPECT_EQ(v.child_by_name("particle_1"), nullptr);
    SceneMail::send(bomb, "reset", Value::table(), Message::N_TUNNEL);
    EXPECT_FALSE(bomb->get("ignited").truthy());
}

TEST_F(SpecialSugarVisualTest, APieceThatLeftWhileLitComesBackFromThePoolWithoutItsSparks) {
    GameObject* bomb = place("BombSugar");
    SpecialSugarVisual& v = visual_of(*bomb);
    SceneMail::send(bomb, "ignite");
    // Takes the piece off the board with the fuse still burning, so the blast does not get to tidy
    // up the sparks and the reset has to do it.
    SceneMail::to_scene("remove_sugar_silent", bomb, Message::N_TUNNEL);
    SceneMail::send(bomb, "reset", Value::table(), Message::N_TUNNEL);
    EXPECT_EQ(v.child_by_name("particle_1"), nullptr);
    EXPECT_EQ(v.child_by_name("create_flash"), nullptr);
    board->add(bomb, {300, 300});
    SceneMail::send(bomb, "ignite");
    // Counts the children by name, because child_by_name would return one node even if an old set
    // of sparks had remained beside the new one.
    int sparks = 0;
    for (const auto& child : v.children()) sparks += child->name() == "particle_1";
    EXPECT_EQ(sparks, 1);
}

TEST_F(SpecialSugarVisualTest, TheTotalBurstLingersWhereTheLightningWasAfterItLeaves) {
    GameObject* lightning = place("LightningSugar");
    SceneMail::send(lightning, "combine", "lightning");
    run_for(1.5);
    ASSERT_FALSE(board->has(lightning));
    auto bursts = [&] {
        int n = 0;
        for (const auto& child : board->effects().children())
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(child.get());
                s && s->data().name().find("total_remove") != std::string::npos)
                n += s->position() == Vec2{540, 700};
        return n;
    };
    EXPECT_EQ(bursts(), 1);
    // 2.5 s after the combination the burst must have removed itself.
    run_for(1.0);
    EXPECT_EQ(bursts(), 0);
}
