#include "engine/anim/SkeletonNode.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

bool same_color(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// At 60 frames a second idle lasts 60 frames, touch 12 and hold 30; the frame counts in the tests
// follow from these. Red stands first and so is the starting skin.
const char* kFigure = R"({
  "kind": "piece",
  "skins": {"red": {"color": "#ff0000", "mark": "heart"}, "blue": {"color": "#0000ff", "mark": "drop"}},
  "animations": {"idle": {"duration": 1.0}, "touch": {"duration": 0.2}, "hold": {"duration": 0.5}}
})";

class SkeletonNodeTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        scene_ = Scene::create();
        Director::instance().run_with_scene(scene_.get());
        node_ = SkeletonNode::create(SkeletonData::parse("test/node", kFigure, nullptr));
        node_->set_complete_listener([this](int, const std::string& a, int) { completes_.push_back(a); });
        scene_->add_child(node_.get());
    }
    Ptr<Scene> scene_;
    Ptr<SkeletonNode> node_;
    // Names in the order of completion; a looping animation adds its name once for each pass.
    std::vector<std::string> completes_;
};

TEST_F(SkeletonNodeTest, TheDirectorsStepsDriveTheAnimations) {
    node_->set_animation(0, "touch", false);
    node_->add_animation(0, "hold", true);
    step_frames(11);
    EXPECT_EQ(node_->current_animation(0), "touch");
    step_frames(2);
    EXPECT_EQ(node_->current_animation(0), "hold");
    // Frame 73 in total: touch ends at 12, and hold completes at about 42 and 72.
    step_frames(60);
    EXPECT_EQ(completes_, (std::vector<std::string>{"touch", "hold", "hold"}));
}

TEST_F(SkeletonNodeTest, TimeScaleSpeedsTheNodeUp) {
    node_->set_time_scale(2);
    node_->set_animation(0, "idle", true);
    // One second at double speed is two seconds of animation, so the one-second idle completes
    // twice.
    step_frames(60);
    EXPECT_EQ(completes_.size(), 2u);
}

TEST_F(SkeletonNodeTest, ANodeTakenOffForGoodAndAddedAgainGoesOnPlaying) {
    // The way pooled effects come back: removed with cleanup, later added to a new parent.
    node_->remove_from_parent();
    node_->set_animation(0, "touch", false);
    // More than touch needs, but outside the scene no frame reaches the node, so its time stands
    // still.
    step_frames(30);
    EXPECT_TRUE(completes_.empty());
    scene_->add_child(node_.get());
    step_frames(13);
    EXPECT_EQ(completes_, std::vector<std::string>{"touch"});
}

TEST_F(SkeletonNodeTest, AnEffectMayRemoveItselfWhenItsAnimationCompletes) {
    // A raw pointer, because a Ptr held by the node's own listener would keep the node alive for
    // ever.
    Node* raw = node_.get();
    node_->set_complete_listener([raw](int, const std::string&, int) { raw->remove_from_parent(); });
    node_->set_animation(0, "touch", false);
    node_ = nullptr;  // only the scene holds it now
    // Touch completes at frame 12, and the removal then drops the last reference while the node is
    // still inside its own callback.
    step_frames(20);
    EXPECT_EQ(scene_->child_count(), 0u);
}

TEST_F(SkeletonNodeTest, SkinsSwitchAndUnknownOnesAreLoggedOnce) {
    EXPECT_EQ(node_->skin(), "red");  // the first one of the descriptor
    EXPECT_TRUE(node_->set_skin("blue"));
    EXPECT_FALSE(node_->set_skin("green"));
    // Asked twice on purpose: both calls are refused and blue stays, but only the first may log.
    EXPECT_FALSE(node_->set_skin("green"));
    EXPECT_EQ(node_->skin(), "blue");
    int lines = 0;
    for (auto& l : log_lines()) lines += l.find("skin \"green\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SkeletonNodeTest, LoadScaleSizesTheFigure) {
    auto small = SkeletonNode::create(SkeletonData::parse("test/node", kFigure, nullptr), 0.5);
    Rect box = small->bounding_rect();
    // The figure gives no size, so 64 at scale 0.5 shows a default width of 128, centred on the
    // origin.
    EXPECT_DOUBLE_EQ(box.size.width, 64);
    EXPECT_DOUBLE_EQ(box.origin.x, -32);
}

TEST_F(SkeletonNodeTest, AnOffsetDrawsTheFigureAwayFromTheNodesOrigin) {
    // Stars under a button's number: the figure stands below the point it is placed at.
    auto stars = SkeletonNode::create(SkeletonData::parse("test/stars", R"({
      "kind": "ui", "size": [240, 90], "offset": [0, -60], "skins": {"s": {"label": "*"}}
    })", nullptr), 0.5);
    // Scale 0.5 applies to size and offset alike: 240 by 90 becomes 120 by 45, and the offset of
    // -60 becomes -30. The centred box thus starts at x -60 and at y -30 - 22.5 = -52.5.
    Rect box = stars->bounding_rect();
    EXPECT_DOUBLE_EQ(box.origin.x, -60);
    EXPECT_DOUBLE_EQ(box.origin.y, -30 - 22.5);
    testenv::RecordingRenderer r;
    stars->visit(r, Affine(), 255);
    auto labels = r.of_kind("text");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_DOUBLE_EQ(labels[0].points[0].x, 0);
    EXPECT_DOUBLE_EQ(labels[0].points[0].y, -30);

    std::size_t before = log_lines().size();
    auto bad = SkeletonData::parse("test/stars", R"({"offset": [0, "low"], "skins": {"s": {}}})", nullptr);
    // One bad coordinate discards the whole pair.
    EXPECT_EQ(bad->offset(), Vec2(0, 0));
    EXPECT_GT(log_lines().size(), before);
}

TEST_F(SkeletonNodeTest, AMissingDescriptorGivesAStandInThatTakesEveryNameAndLogsOnce) {
    auto a = SkeletonNode::create("spine/no_such_figure.json", "spine/no_such_figure.atlas");
    auto b = SkeletonNode::create("spine/no_such_figure");
    EXPECT_TRUE(a->data().is_stand_in());
    int lines = 0;
    for (auto& l : log_lines()) lines += l.find("no_such_figure") != std::string::npos;
    EXPECT_EQ(lines, 1);

    std::vector<std::string> done;
    a->set_complete_listener([&](int, const std::string& name, int) { done.push_back(name); });
    EXPECT_TRUE(a->set_skin("anything"));
    EXPECT_TRUE(a->set_animation(0, "whatever", false));
    scene_->add_child(a.get());
    step_frames(61);
    EXPECT_EQ(done, std::vector<std::string>{"whatever"});

    testenv::RecordingRenderer r;
    a->visit(r, Affine(), 255);
    bool grey = false, initials = false;
    for (auto& c : r.calls) {
        grey |= c.kind == "polygon" && same_color(c.color, Rgba{150, 150, 150, 255});
        // The label is made from the initials of the file name: no_such_figure gives NSF.
        initials |= c.kind == "text" && c.text == "NSF";
    }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(initials);
}

}  // namespace
