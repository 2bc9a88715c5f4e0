/*
 * Feeds time to an AnimationState in steps and compares the listener calls, kept as strings in
 * events_, with an expected list. A track plays one animation with a queue behind it:
 * set_animation() replaces both, add_animation() appends, and clear_track() ends the running one
 * and drops the queue. Start and end can come straight from those calls, while event and complete
 * come out of update(), where listeners may change the tracks again. advance_quietly() may take a
 * step instead; when it returns false, the caller passes the same step to update().
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/TestEnv.h"

using namespace engine;

namespace {

// The events of "hold" are listed out of time order, mid at 0.25 before beat at 0, yet the
// expected calls follow the times. "done" sits exactly at the end of "hit", which checks that an
// event on the last instant still fires.
const char* kFigure = R"({
  "skins": {"red": {"color": "#ff0000"}},
  "animations": {
    "idle": {"duration": 1.0},
    "touch": {"duration": 0.2},
    "hold": {"duration": 0.5, "events": [{"name": "mid", "time": 0.25}, {"name": "beat", "time": 0}]},
    "hit": {"duration": 0.4, "events": [{"name": "strike", "time": 0.1, "number": 3, "text": "x"},
                                        {"name": "done", "time": 0.4}]}
  }
})";

class AnimationStateTest : public testenv::EngineTest {
protected:
    // The base set-up comes first. data_ is also shared with the states that some tests build for
    // themselves; state_ is new for each test, and its four listeners append to events_ in call
    // order.
    void SetUp() override {
        testenv::EngineTest::SetUp();
        data_ = SkeletonData::parse("test/figure", kFigure, nullptr);
        ASSERT_TRUE(data_);
        state_ = std::make_unique<AnimationState>(data_);
        state_->set_start_listener([this](int t, const std::string& a) { seen("start", t, a); });
        state_->set_end_listener([this](int t, const std::string& a) { seen("end", t, a); });
        state_->set_complete_listener(
            [this](int t, const std::string& a, int loops) { seen("complete", t, a + " " + std::to_string(loops)); });
        state_->set_event_listener([this](int t, const std::string& a, const FrameEvent& e) {
            seen("event", t, a + " " + e.name);
            frame_events_.push_back(e);
        });
    }
    void seen(const char* what, int track, const std::string& text) {
        events_.push_back(std::string(what) + " " + std::to_string(track) + " " + text);
    }
    // Steps of 0.05 s, as frames would come.
    void run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest count. Without it 0.15 / 0.05, which
        // comes out just below 3 in doubles, would give two steps.
        for (int i = 0, n = static_cast<int>(seconds / 0.05 + 0.5); i < n; ++i) state_->update(0.05);
    }
    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<AnimationState> state_;
    std::vector<std::string> events_;
    std::vector<FrameEvent> frame_events_;
};

TEST_F(AnimationStateTest, LoopCompletesEveryCycleWithItsEventsAndNeverEnds) {
    ASSERT_TRUE(state_->set_animation(0, "hold", true));
    // 1.05 s is two cycles of 0.5 s plus one step. The event at time 0 fires again at the start of
    // each cycle, after the complete of the one before, and the complete carries the number of
    // cycles finished.
    run(1.05);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0 hold", "event 0 hold beat", "event 0 hold mid",
                                                  "complete 0 hold 1", "event 0 hold beat", "event 0 hold mid",
                                                  "complete 0 hold 2", "event 0 hold beat"}));
    EXPECT_EQ(state_->current_animation(0), "hold");
    EXPECT_TRUE(state_->is_looping(0));
}

TEST_F(AnimationStateTest, OnceCompletesOnceThenHoldsItsLastFrame) {
    state_->set_animation(0, "hit", false);
    run(1.0);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0 hit", "event 0 hit strike", "event 0 hit done",
                                                  "complete 0 hit 1"}));
    ASSERT_EQ(frame_events_.size(), 2u);
    EXPECT_EQ(frame_events_[0].number, 3);
    EXPECT_EQ(frame_events_[0].text, "x");
    EXPECT_EQ(state_->current_animation(0), "hit");
    ASSERT_EQ(state_->poses().size(), 1u);
    // A finished animation keeps its track and its pose; u stops at 1 although 1.0 s is far past
    // the 0.4 s length.
    EXPECT_DOUBLE_EQ(state_->poses()[0].u, 1.0);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheOneBeforeEndsAndKeepsTheRestOfTheStep) {
    state_->set_animation(0, "touch", false);
    state_->add_animation(0, "hold", true);
    run(0.15);
    EXPECT_EQ(state_->current_animation(0), "touch");
    state_->update(0.15);  // 0.05 past the end of "touch"
    EXPECT_EQ(state_->current_animation(0), "hold");
    // 0.15 s from run() and 0.15 s from the single update make 0.3 s. The first animation takes
    // 0.2 s, and the remaining 0.1 s is already played on the next.
    EXPECT_NEAR(state_->track_time(0), 0.1, 1e-9);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0 touch", "complete 0 touch 1", "end 0 touch", "start 0 hold",
                                                  "event 0 hold beat"}));
}

TEST_F(AnimationStateTest, QueuedBehindALoopWaitsForTheEndOfTheRunningCycle) {
    state_->set_animation(0, "idle", true);
    run(1.3);  // second cycle running
    state_->add_animation(0, "touch", false);
    // 1.3 + 0.6 = 1.9 s, still inside the second cycle. The following 0.15 s reaches 2.05 s, so
    // the queued animation takes over at 2.0 and has played 0.05 s.
    run(0.6);
    EXPECT_EQ(state_->current_animation(0), "idle");
    run(0.15);
    EXPECT_EQ(state_->current_animation(0), "touch");
    EXPECT_NEAR(state_->track_time(0), 0.05, 1e-9);
}

TEST_F(AnimationStateTest, DelayDecidesWhenAQueuedAnimationTakesOver) {
    // A zero or negative delay counts from the end of the animation before, a positive one from
    // its start. A positive delay can thus cut a loop off in the middle of a cycle, while zero
    // lets the cycle finish.
    struct Case {
        double delay;
        bool loop_before;
        double starts_at;
    } cases[] = {
        {0, false, 1.0},      // after the end
        {-0.25, false, 0.75},  // that much before the end
        {0.3, false, 0.3},    // seconds after the one before started
        {0.3, true, 0.3},
        {0, true, 1.0},
    };
    for (const Case& c : cases) {
        AnimationState s(data_);
        s.set_animation(0, "idle", c.loop_before);
        s.add_animation(0, "touch", false, c.delay);
        double t = 0;
        while (s.current_animation(0) == "idle" && t < 3) {
            s.update(0.05);
            t += 0.05;
        }
        // The takeover may lie inside a step. Subtracting what the new animation has already
        // played gives its true start: seen at t = 0.35 with 0.05 played, it started at 0.3.
        EXPECT_NEAR(t - s.track_time(0), c.starts_at, 1e-9) << "delay " << c.delay << " loop " << c.loop_before;
    }
}

TEST_F(AnimationStateTest, DelayOnAnEmptyTrackWaitsBeforeStarting) {
    state_->add_animation(1, "touch", false, 0.5);
    run(0.45);
    EXPECT_EQ(state_->current_animation(1), "");
    EXPECT_TRUE(events_.empty());
    // The tenth step reaches the 0.5 s delay. Until then the track reports an empty name and no
    // listener is called.
    run(0.05);
    EXPECT_EQ(state_->current_animation(1), "touch");
    EXPECT_EQ(events_, std::vector<std::string>{"start 1 touch"});
}

TEST_F(AnimationStateTest, ReplacingOrClearingEndsTheAnimationAndDropsWhatWasQueued) {
    state_->set_animation(0, "idle", true);
    // Ending and starting happen inside these calls, without an update, and the old animation's
    // end comes before the new one's start. The queued one never started, so it gets no end
    // either.
    state_->set_animation(0, "touch", false);
    state_->add_animation(0, "hold", true);
    state_->clear_track(0);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0 idle", "end 0 idle", "start 0 touch", "end 0 touch"}));
    EXPECT_EQ(state_->current_animation(0), "");
    run(1.0);
    EXPECT_EQ(events_.size(), 4u);  // the queued "hold" never started

    events_.clear();
    state_->set_animation(0, "idle", true);
    state_->set_animation(2, "hold", true);
    state_->clear_tracks();
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0 idle", "start 2 hold", "end 0 idle", "end 2 hold"}));
    EXPECT_TRUE(state_->poses().empty());
}

TEST_F(AnimationStateTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    state_->set_animation(0, "idle", true);
    EXPECT_FALSE(state_->set_animation(0, "dance", false));
    EXPECT_FALSE(state_->add_animation(0, "dance", false));
    EXPECT_EQ(state_->current_animation(0), "idle");
    int lines = 0;
    // Both refused calls name the same animation, so a single line with the quoted name shows that
    // the second was not logged.
    for (auto& l : log_lines()) lines += l.find("\"dance\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimationStateTest, ListenersMayReplaceOrClearTracksWhileTheyAreCalled) {
    // Replaces the recording listener. At 0.2 s the complete of the first animation puts "hit" on
    // the track in the middle of update(); 0.4 s later the complete of "hit" clears the tracks
    // from the same place.
    state_->set_complete_listener([this](int t, const std::string& a, int) {
        if (a == "touch") state_->set_animation(t, "hit", false);
        else state_->clear_tracks();
    });
    state_->set_animation(0, "touch", false);
    state_->add_animation(0, "hold", true);  // dropped by the listener's replacement
    run(0.25);
    EXPECT_EQ(state_->current_animation(0), "hit");
    run(0.5);
    EXPECT_EQ(state_->current_animation(0), "");
}

// Frames that do not divide a cycle: the completes of an animation without events still come on
// the frame its cycle ends, every cycle, and the time is the sum of the frames.
TEST_F(AnimationStateTest, AnAnimationWithoutEventsCompletesOnTheFrameItsCycleEnds) {
    struct Case {
        const char* name;
        bool loop;
        double step;
        int frames;
        std::vector<int> complete_frames;  // 1-based
    };
    const Case cases[] = {
        {"idle", true, 1.0 / 40, 130, {40, 80, 120}},
        {"idle", true, 0.3, 10, {4, 7, 10}},  // 1.2 s and 2.1 s pass an end, 3.0 s reaches one
        {"idle", true, 0.25, 9, {4, 8}},      // every end reached exactly, the next cycle starting on it
        {"touch", false, 1.0 / 40, 30, {8}},
        {"touch", false, 0.07, 10, {3}},
        {"touch", false, 0.5, 3, {1}},
    };
    // A skeleton's frame: the quiet advance, else the full update.
    for (bool quietly : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " step " + std::to_string(c.step) + (quietly ? " quietly" : ""));
        // The cases share state_, so each one begins with empty tracks, and events_ is emptied so
        // that the completes of one case are not counted in the next.
        state_->clear_tracks();
        ASSERT_TRUE(state_->set_animation(0, c.name, c.loop));
        events_.clear();
        std::vector<int> at;
        double sum = 0;
        for (int f = 1; f <= c.frames; ++f) {
            const std::size_t before = events_.size();
            // A refused quiet advance must leave the time untouched, since update() then takes the
            // same step. Otherwise the step would count twice and the time check below would fail.
            if (!quietly || !state_->advance_quietly(c.step)) state_->update(c.step);
            sum += c.step;
            for (std::size_t i = before; i < events_.size(); ++i)
                if (events_[i].rfind("complete", 0) == 0) at.push_back(f);
        }
        EXPECT_EQ(at, c.complete_frames);
        EXPECT_EQ(std::count_if(events_.begin(), events_.end(), [](auto& e) { return e.rfind("complete", 0) == 0; }),
                  static_cast<long>(c.complete_frames.size()));
        // track_time() is not wrapped at the end of a cycle. The comparison is exact, so the state
        // has to add up the steps just as sum does.
        EXPECT_EQ(state_->track_time(0), sum);
        EXPECT_EQ(state_->current_animation(0), c.name);
    }
}

TEST_F(AnimationStateTest, TracksRunSideBySide) {
    state_->set_animation(0, "idle", true);
    state_->set_animation(2, "touch", false);
    run(0.2);
    EXPECT_EQ(state_->current_animation(0), "idle");
    EXPECT_EQ(state_->current_animation(2), "touch");
    EXPECT_NE(std::find(events_.begin(), events_.end(), "complete 2 touch 1"), events_.end());
    // Track 1 is empty and gives no pose, so the two entries belong to tracks 0 and 2.
    ASSERT_EQ(state_->poses().size(), 2u);
    EXPECT_NEAR(state_->poses()[0].u, 0.2, 1e-9);
}

// A skeleton's frame (the quiet advance, else the full update) against update alone, through
// every kind of change to the tracks between frames and from inside a listener: the same
// listener calls, times and animations, frame by frame.
TEST_F(AnimationStateTest, TheQuietAdvanceFollowsEveryChangeToTheTracks) {
    using Change = std::function<void(AnimationState&)>;
    struct Case {
        const char* name;
        Change change;  // before the fourth frame
    };
    const Case cases[] = {
        {"replaced", [](AnimationState& s) { s.set_animation(0, "touch", false); }},
        {"cleared", [](AnimationState& s) { s.clear_track(0); }},
        {"all cleared", [](AnimationState& s) { s.clear_tracks(); }},
        {"queued after", [](AnimationState& s) { s.add_animation(0, "touch", false); }},
        {"queued by delay", [](AnimationState& s) { s.add_animation(0, "hit", false, 0.1); }},
        {"second track", [](AnimationState& s) { s.set_animation(1, "touch", true); }},
        {"second track, then the first cleared",
         [](AnimationState& s) {
             s.set_animation(1, "touch", false);
             s.clear_track(0);
         }},
        {"emptied, then refilled",
         [](AnimationState& s) {
             s.clear_track(0);
             s.add_animation(0, "touch", true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Run {
            AnimationState state;
            std::vector<std::string> calls;
        };
        // The listeners keep a reference to r, so a Run has to stay where it is once make() has
        // wired it; moving or copying it afterwards would leave them writing to the old object.
        auto make = [&](Run& r) {
            r.state.set_start_listener([&r](int t, const std::string& a) { r.calls.push_back("start " + a); });
            r.state.set_end_listener([&r](int t, const std::string& a) { r.calls.push_back("end " + a); });
            // A complete of "touch" puts the long idle back from inside the update.
            r.state.set_complete_listener([&r](int t, const std::string& a, int) {
                r.calls.push_back("complete " + a);
                if (a == "touch") r.state.set_animation(t, "idle", true);
            });
            r.state.set_event_listener(
                [&r](int, const std::string& a, const FrameEvent& e) { r.calls.push_back("event " + e.name); });
            r.state.set_animation(0, "idle", true);
        };
        Run full{AnimationState(data_), {}}, quiet{AnimationState(data_), {}};
        make(full);
        make(quiet);
        for (int f = 1; f <= 60; ++f) {
            if (f == 4) c.change(full.state), c.change(quiet.state);
            full.state.update(1.0 / 40);
            if (!quiet.state.advance_quietly(1.0 / 40)) quiet.state.update(1.0 / 40);
            ASSERT_EQ(quiet.calls, full.calls) << "frame " << f;
            for (int t : {0, 1}) {
                ASSERT_EQ(quiet.state.current_animation(t), full.state.current_animation(t)) << "frame " << f;
                // Both states take the same steps, so the times must match exactly; a tolerance
                // would hide a step added in a different way.
                ASSERT_EQ(quiet.state.track_time(t), full.state.track_time(t)) << "frame " << f;
            }
        }
        EXPECT_FALSE(full.calls.empty());
    }
}

}  // namespace
