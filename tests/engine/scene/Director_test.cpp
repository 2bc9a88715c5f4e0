/*
 * Tests how the director switches scenes, which frame intervals it accepts, and a process exit
 * with nodes still held by closures. Scenes write their enters and exits with the frame count into
 * a journal owned by the fixture, so one comparison checks both order and time. run_with_scene()
 * starts the first scene at once, while replace_scene() leaves a request that the next frame
 * carries out before its timers run.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {
// Writes its enters and exits into a shared journal.
class JournalScene : public Scene {
public:
    JournalScene(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void on_enter() override {
        Scene::on_enter();
        journal_->push_back(name_ + " enter @" + std::to_string(Director::instance().frames()));
    }
    void on_exit() override {
        journal_->push_back(name_ + " exit @" + std::to_string(Director::instance().frames()));
        Scene::on_exit();
    }

private:
    std::string name_;
    // Borrowed, not owned: on_enter() and on_exit() write through it, so the journal must outlive
    // the scene's last exit.
    std::vector<std::string>* journal_;
};
}  // namespace

class DirectorTest : public testenv::EngineTest {
protected:
    Ptr<JournalScene> scene(const std::string& name) { return make<JournalScene>(name, &journal_); }
    std::vector<std::string> journal_;
};

TEST_F(DirectorTest, FirstSceneStartsAtOnce) {
    auto a = scene("a");
    Director::instance().run_with_scene(a.get());
    EXPECT_EQ(Director::instance().running_scene(), a.get());
    EXPECT_TRUE(a->is_running());
    EXPECT_EQ(journal_, (std::vector<std::string>{"a enter @0"}));
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrameOldExitFirst) {
    auto a = scene("a"), b = scene("b");
    Director::instance().run_with_scene(a.get());
    step_frames(3);
    Director::instance().replace_scene(b.get());
    EXPECT_EQ(Director::instance().running_scene(), a.get());
    EXPECT_TRUE(a->is_running());
    step_frames(1);
    EXPECT_EQ(Director::instance().running_scene(), b.get());
    // Both events carry 3, the count after the three steps above: the switch happens before the
    // fourth frame is counted.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a enter @0", "a exit @3", "b enter @3"}));
    EXPECT_FALSE(a->is_running());
    EXPECT_TRUE(b->is_running());
}

TEST_F(DirectorTest, ReplacedSceneIsCleanedUpAndTheNewOneRuns) {
    auto a = scene("a"), b = scene("b");
    Director::instance().run_with_scene(a.get());
    auto child = Node::create();
    a->add_child(child.get());
    int a_ticks = 0, b_ticks = 0;
    child->run_action(RepeatForever::create(CallFunc::create([&] { ++a_ticks; })).get());
    a->schedule([&](double) { ++a_ticks; }, "tick");
    b->schedule([&](double) { ++b_ticks; }, "tick");
    step_frames(2);
    // Each frame adds one run of the child's action and one tick of the scene's timer, so two
    // frames give 2 * 2 = 4.
    EXPECT_EQ(a_ticks, 4);
    Director::instance().replace_scene(b.get());
    step_frames(5);
    EXPECT_EQ(a_ticks, 4);
    // Five frames give five ticks, so the timer set on b before it was running already fires in
    // the frame that switches to it.
    EXPECT_EQ(b_ticks, 5);
    // The test never stops this action; the cleanup of the replaced scene reaches its children
    // too.
    EXPECT_EQ(child->running_action_count(), 0u);
}

TEST_F(DirectorTest, ReplaceFromInsideAFrameWaitsForTheNext) {
    auto a = scene("a"), b = scene("b");
    Director::instance().run_with_scene(a.get());
    // The timer fires after its frame has passed the point where scenes switch, so a still runs
    // after the first step and b takes over in the second.
    a->schedule_once([&](double) { Director::instance().replace_scene(b.get()); }, "go", 0);
    step_frames(1);
    EXPECT_EQ(Director::instance().running_scene(), a.get());
    step_frames(1);
    EXPECT_EQ(Director::instance().running_scene(), b.get());
    EXPECT_EQ(journal_, (std::vector<std::string>{"a enter @0", "a exit @1", "b enter @1"}));
}

TEST_F(DirectorTest, OnlyTheLastOfTwoReplacementsInOneFrameEnters) {
    auto a = scene("a"), b = scene("b"), c = scene("c");
    Director::instance().run_with_scene(a.get());
    Director::instance().replace_scene(b.get());
    Director::instance().replace_scene(c.get());
    step_frames(1);
    EXPECT_EQ(Director::instance().running_scene(), c.get());
    // b leaves no entry at all: the second request replaced the first before any frame ran.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a enter @0", "a exit @0", "c enter @0"}));
}

// A frame of no time never advances a timer; one of ages overflows the loop's clock.
TEST_F(DirectorTest, FrameIntervalsOutsideOneToAThousandFramesASecondAreRefused) {
    Director& d = Director::instance();
    d.set_animation_interval(1.0 / 40);
    // NaN compares false with every number, so a test for "too small or too large" alone would let
    // it through.
    for (double seconds : {0.0, -1.0, 1e-308, 1e-10, 1.5, 1e308, double(NAN), double(INFINITY)})
        EXPECT_THROW(d.set_animation_interval(seconds), std::invalid_argument) << seconds;
    // A refused call must leave the earlier interval in place, which is why a known value was set
    // first.
    EXPECT_DOUBLE_EQ(d.animation_interval(), 1.0 / 40);
    d.set_animation_interval(1.0 / 60);
}

// A flight still under way when the process ends: its timer's closure holds the node, whose end
// unschedules itself from the scheduler being let go; an action's callback may hold one too.
void end_with_held_nodes() {
    auto timed = make<Node>(), acted = make<Node>(), host = make<Node>();
    Director::instance().scheduler().schedule(timed.get(), "flight", [timed](double) {}, 1);
    host->run_action(Sequence::create(DelayTime::create(5), CallFunc::create([acted] {})).get());
    // With the local pointers cleared, the closures in the timer and in the action are what still
    // hold these two nodes.
    timed = nullptr;
    acted = nullptr;
    // std::exit() destroys static objects but not this function's locals, so host is not released
    // on the way out.
    std::exit(0);
}

TEST(DirectorDeathTest, AProcessEndingWithNodesHeldByATimerAndAnActionEndsCleanly) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. A crash
    // during the teardown would not give exit code 0.
    EXPECT_EXIT(end_with_held_nodes(), ::testing::ExitedWithCode(0), "");
}
