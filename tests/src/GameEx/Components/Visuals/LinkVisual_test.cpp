/*
 * Checks the segments drawn between linked pieces. The visual receives the whole chain in an
 * update_visual message, keeps one segment for each neighbouring pair and places it in the scene's
 * child layer. Between messages it goes on following the positions of the pieces.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/LinkVisual.h"
#include "support/SceneTest.h"

using engine::Value;
using engine::Vec2;

namespace {

class LinkVisualTest : public testenv::SceneTest {
protected:
    LinkVisual* visual(const char* key) {
        auto owner = engine::make<GameObject>();
        // The fixture keeps the owner alive; with the local pointer alone it would be released
        // when this function returns.
        owners_.push_back(owner);
        auto* v = static_cast<LinkVisual*>(get(key));
        owner->add_component(v, "visual");
        return v;
    }
    static void show(LinkVisual* v, const std::vector<GameObject*>& chain) {
        Value list = Value::table();
        for (GameObject* p : chain) list.push(Value(p));
        SceneMail::send(v, "update_visual", list);
    }
    std::vector<engine::Ptr<GameObject>> owners_;
};

TEST_F(LinkVisualTest, OneSegmentJoinsEachPairAndBackingUpTakesTheTrailingOnesAtOnce) {
    LinkVisual* v = visual("LinkVisual");
    auto reds = row("red", {300, 400}, 3);
    show(v, {reds[0]});
    EXPECT_TRUE(v->segments().empty());
    show(v, reds);
    ASSERT_EQ(v->segments().size(), 2u);
    // The segment sits halfway between its pieces: x 300 and 420 give 360.
    EXPECT_EQ(v->segments()[0]->position().x, 360);
    EXPECT_EQ(scene->child_layer()->children().size(), 2u);
    // The layer is counted straight after the message with no frame stepped, so a dropped segment
    // must leave at once.
    show(v, {reds[0], reds[1]});
    EXPECT_EQ(v->segments().size(), 1u);
    EXPECT_EQ(scene->child_layer()->children().size(), 1u);
    show(v, {});
    EXPECT_EQ(scene->child_layer()->children().size(), 0u);
}

TEST_F(LinkVisualTest, TheLineFollowsItsPiecesWithoutANewMessage) {
    LinkVisual* v = visual("LinkVisual");
    auto reds = row("red", {300, 400}, 2);
    show(v, reds);
    reds[1]->set_position({420, 520});
    // The second piece now stands 120 right of and 120 above the first. The segment moves to y
    // (400 + 520) / 2 = 460 and tilts to -45, as positive rotation is clockwise.
    step_frames(3);
    EXPECT_NEAR(v->segments()[0]->position().y, 460, 1e-9);
    EXPECT_NEAR(v->segments()[0]->rotation(), -45, 1e-9);
}

TEST_F(LinkVisualTest, ABridgeStretchesOneSegmentAcrossAnyDistance) {
    LinkVisual* v = visual("LineSkillVisual");
    GameObject* a = piece("blue", {200, 400});
    GameObject* b = piece("blue", {680, 400});
    show(v, {a, b});
    ASSERT_EQ(v->segments().size(), 1u);
    // The pieces are 480 apart and the scale is 3, so one unit of scale covers 160. The stretch is
    // along y, which is why a level bridge is turned by 90.
    EXPECT_NEAR(v->segments()[0]->scale_y(), 3, 1e-9);
    EXPECT_NEAR(v->segments()[0]->rotation(), 90, 1e-9);
}

}  // namespace
