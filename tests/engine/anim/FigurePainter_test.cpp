/*
 * Draws skeleton figures into a RecordingRenderer and judges them by the recorded calls: the kind,
 * colour and points of each shape. The fixture puts one piece into a running scene, step_frames()
 * moves its animations on, and drawn() takes a fresh recording without advancing time. Several
 * checks therefore compare a recording at rest with one taken later.
 */
#include "engine/anim/FigurePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;
using testenv::RecordingRenderer;

namespace {

bool same_color(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class FigurePainterTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        scene_ = Scene::create();
        Director::instance().run_with_scene(scene_.get());
        piece_ = SkeletonNode::create("spine/game/normal_sugar");
        scene_->add_child(piece_.get());
    }
    RecordingRenderer drawn() {
        RecordingRenderer r;
        // The identity transform and full opacity add nothing to the node's own position, scale
        // and opacity.
        piece_->visit(r, Affine(), 255);
        return r;
    }
    // How far the body reaches from the origin: its first polygon.
    static double reach(const RecordingRenderer& r) {
        // Needs at least one recorded call. Distances are taken from the origin, so the result is
        // the body's radius only while the piece stands there.
        double m = 0;
        for (auto& p : r.calls.front().points) m = std::max(m, p.length());
        return m;
    }
    Ptr<Scene> scene_;
    Ptr<SkeletonNode> piece_;
};

TEST_F(FigurePainterTest, ANormalPieceIsACircleInItsSkinsColour) {
    ASSERT_FALSE(piece_->data().is_stand_in());
    piece_->set_skin("red");
    RecordingRenderer r = drawn();
    ASSERT_FALSE(r.calls.empty());
    EXPECT_EQ(r.calls.front().kind, "polygon");
    EXPECT_TRUE(same_color(r.calls.front().color, Rgba{0xe8, 0x45, 0x3c, 255}));
    EXPECT_NEAR(reach(r), 64, 1e-6);
}

TEST_F(FigurePainterTest, EveryColourHasAMarkOfItsOwn) {
    std::set<std::vector<std::size_t>> marks;
    for (const char* colour : {"red", "green", "blue", "yellow", "pink", "white"}) {
        ASSERT_TRUE(piece_->set_skin(colour));
        RecordingRenderer r = drawn();
        std::vector<std::size_t> shape;
        // Each mark is reduced to the point counts of its shapes in drawing order. Six skins must
        // leave six different lists in the set; two equal ones would collapse into one.
        for (std::size_t i = 3; i < r.calls.size(); ++i) shape.push_back(r.calls[i].points.size());  // after body, rim, shine
        marks.insert(shape);
    }
    EXPECT_EQ(marks.size(), 6u);
}

TEST_F(FigurePainterTest, TheSelectedFaceSkinLooksDifferent) {
    piece_->set_skin("red");
    RecordingRenderer plain = drawn();
    piece_->set_skin("red_face");
    RecordingRenderer face = drawn();
    EXPECT_FALSE(same_color(face.calls.front().color, plain.calls.front().color));
    EXPECT_GT(face.of_kind("polyline").size(), plain.of_kind("polyline").size());  // the bright ring
}

TEST_F(FigurePainterTest, TheHintPulsesARingAroundThePiece) {
    std::size_t rest = drawn().of_kind("polyline").size();
    piece_->set_animation(2, "tishi", true);
    step_frames(12);
    RecordingRenderer r = drawn();
    EXPECT_EQ(r.of_kind("polyline").size(), rest + 1);
    // The next drawing is made at once, without a frame in between: replacing the hint on its
    // track is enough to take the ring away.
    piece_->set_animation(2, "tishi_end", false);
    EXPECT_EQ(drawn().of_kind("polyline").size(), rest);
}

TEST_F(FigurePainterTest, TouchAndUntouchBounceTheScale) {
    double rest = reach(drawn());
    piece_->set_animation(0, "touch", false);
    piece_->add_animation(0, "hold", true);
    step_frames(12);
    EXPECT_GT(reach(drawn()), rest * 1.1);
    piece_->set_animation(0, "untouch", false);
    step_frames(15);
    EXPECT_NEAR(reach(drawn()), rest, 1e-6);
}

TEST_F(FigurePainterTest, NodeScaleAndOpacityReachTheDrawing) {
    piece_->set_scale(60.0 / 64);
    piece_->set_position(100, 200);
    piece_->set_opacity(128);
    RecordingRenderer r = drawn();
    double m = 0;
    // The body has a radius of 64, so a scale of 60 / 64 makes it 60. The node's position is
    // subtracted first because the recorded points already include it.
    for (auto& p : r.calls.front().points) m = std::max(m, (p - Vec2(100, 200)).length());
    EXPECT_NEAR(m, 60, 1e-6);
    EXPECT_EQ(r.calls.front().color.a, 128);
}

TEST_F(FigurePainterTest, AnAnimationsColourReplacesTheSkinsAndHoldsOnceItHasEnded) {
    auto light = SkeletonNode::create("spine/luckyroller_light");
    scene_->add_child(light.get());
    struct Case { const char* animation; Rgba color; };
    // The second round starts on the node as the first left it, so it also shows that a new
    // animation's colour takes over from a held one.
    for (const Case& c : {Case{"blue", {0x4f, 0xc3, 0xf7, 255}}, Case{"yellow", {0xff, 0xd5, 0x4f, 255}}}) {
        light->set_animation(0, c.animation, false);
        step_frames(60);
        RecordingRenderer r;
        light->visit(r, Affine(), 255);
        ASSERT_FALSE(r.calls.empty()) << c.animation;
        EXPECT_TRUE(same_color(r.calls.front().color, c.color)) << c.animation;
    }
}

TEST_F(FigurePainterTest, AFigureThatFadesOutDrawsNothingAtTheEnd) {
    auto effect = SkeletonNode::create("spine/game/cross_effect");
    scene_->add_child(effect.get());
    effect->set_animation(0, "one", false);
    // After 40 frames the effect has faded out completely; its shapes are then not recorded at
    // all, rather than recorded with an alpha of 0.
    step_frames(40);
    RecordingRenderer r;
    effect->visit(r, Affine(), 255);
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
