/*
 * Plays keyframe tracks on a small node tree, frame by frame, and checks the node's properties
 * together with the order of the events fired. The fixture builds a scene, a root and a named box,
 * attaches one timeline to the root and records its events as text. Tests start a play, step
 * frames and compare that record. The later ones cover handlers that start another play or remove
 * the root in the middle of one, and who owns whom between timeline and root.
 */
#include "engine/ui/Timeline.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace {

using engine::Timeline;

class TimelineTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
        root = engine::Node::create();
        box = engine::Node::create();
        box->set_name("box");
        root->add_child(box.get());
        scene->add_child(root.get());
        timeline = Timeline::create();
        // Frames 10 to 20 hold the same position, so the box stands still while "out" plays.
        timeline->add_track("box", Timeline::Property::Position, {{0, {0, 0}}, {10, {100, 50}}, {20, {100, 50}}});
        // The false marks a held key: the box stays visible up to frame 15 and then switches off
        // with no values between.
        timeline->add_track("box", Timeline::Property::Visible, {{0, {1}, false}, {15, {0}, false}});
        timeline->add_animation("in", 0, 10);
        timeline->add_animation("out", 12, 20);
        timeline->add_frame_event(10, "in_end");
        timeline->add_frame_event(20, "out_end");
        // Added after later frames, yet it must fire first: events go by frame number, not by the
        // order they were added.
        timeline->add_frame_event(5, "middle");
        timeline->set_frame_event_callback([this](const std::string& e, int f) {
            // Name and frame are joined, so the event at frame 5 is recorded as "middle@5".
            events.push_back(e + "@" + std::to_string(f));
        });
        timeline->attach(root.get());
    }
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Node> root, box;
    engine::Ptr<Timeline> timeline;
    std::vector<std::string> events;
};

TEST_F(TimelineTest, PlaysANamedAnimationOnceAndFiresItsEventsInOrder) {
    EXPECT_TRUE(timeline->play("in", false));
    // Five of ten frames are done, so x is 100 * 5 / 10 = 50.
    step_frames(5);
    EXPECT_DOUBLE_EQ(box->position().x, 50);  // halfway between the keyframes
    // Far more steps than are left: the play must stop at its end frame, 10, and never reach the
    // event at 20.
    step_frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"middle@5", "in_end@10"}));
    EXPECT_FALSE(timeline->is_playing());
    EXPECT_EQ(timeline->current_frame(), 10);
    EXPECT_EQ(box->position(), engine::Vec2(100, 50));
}

TEST_F(TimelineTest, FramesPassedInOneLongStepStillFireOnce) {
    timeline->play("in", false);
    step_frames(1, 1.0);  // sixty frames' worth at once
    EXPECT_EQ(events, (std::vector<std::string>{"middle@5", "in_end@10"}));
}

TEST_F(TimelineTest, GoesToAFrameAndStops) {
    // The jump passes the events at 5 and 10 without firing them, and the steps after it do not
    // move the frame.
    timeline->goto_frame_and_pause(16);
    step_frames(10);
    EXPECT_FALSE(box->visible());  // a held keyframe, not a blend
    EXPECT_EQ(timeline->current_frame(), 16);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, ALoopGoesRoundUntilAnotherPlay) {
    timeline->play_range(0, 10, true);
    step_frames(20);  // two rounds of ten frames
    EXPECT_EQ(events, (std::vector<std::string>{"middle@5", "in_end@10", "middle@5", "in_end@10"}));
    events.clear();
    // A new play replaces the loop. Its range, 12 to 20, holds one event, so nothing from the loop
    // may show up again.
    timeline->play("out", false);
    step_frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"out_end@20"}));
}

TEST_F(TimelineTest, AHandlerMayStartAnotherAnimation) {
    timeline->set_frame_event_callback([this](const std::string& e, int) {
        events.push_back(e);
        // Called from inside the event at the last frame of "in"; the end of the old play must not
        // stop the new one.
        if (e == "in_end") timeline->play("out", false);
    });
    timeline->play("in", false);
    step_frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "in_end", "out_end"}));
}

TEST_F(TimelineTest, AnUnknownAnimationChangesNothing) {
    EXPECT_FALSE(timeline->play("nope", false));
    EXPECT_TRUE(logged("nope"));
    EXPECT_FALSE(timeline->is_playing());
}

TEST_F(TimelineTest, AHandlerThatRemovesTheRootEndsThePlay) {
    std::vector<std::string> heard;
    timeline->set_frame_event_callback([this, &heard](const std::string& e, int) {
        heard.push_back(e);
        if (e == "in_end") {
            // The extra reference is handed to the autorelease pool, so the root outlives its
            // removal from the scene while the handler is still running beneath it.
            root->retain();
            root->autorelease();  // alive to the end of the frame, as a dialog keeps itself
            root->remove_from_parent();
            // The fixture's own handles go too, or they would keep the tree alive past the frame.
            root = nullptr;
            box = nullptr;
        }
    });
    engine::Timeline* raw = timeline.get();
    timeline = nullptr;  // the root keeps it
    // The raw pointer is good only while the root lives, so it is not used again after the steps.
    raw->play("in", false);
    step_frames(30);
    // The play stopped with its root: no event after the one whose handler removed it.
    EXPECT_EQ(heard, (std::vector<std::string>{"middle", "in_end"}));
    EXPECT_EQ(scene->child_count(), 0u);
}

}  // namespace

namespace {

TEST_F(TimelineTest, ATrackOnTheRootMovesItAndLetsItGo) {
    auto own_root = engine::Node::create();
    own_root->set_name("root");
    auto t = Timeline::create();
    // The track names the attached node itself, so a track's target need not be a child of it.
    t->add_track("root", Timeline::Property::Opacity, {{0, {0}}, {10, {255}}});
    t->add_animation("fade", 0, 10);
    t->attach(own_root.get());
    scene->add_child(own_root.get());
    t->play("fade", false);
    step_frames(5);
    // Halfway is 127.5, and the tolerance accepts rounding either way.
    EXPECT_NEAR(own_root->opacity(), 128, 1);
    own_root->remove_from_parent();
    EXPECT_EQ(own_root->reference_count(), 1);  // only this handle: the timeline does not hold its root
}

}  // namespace
