/*
 * Drives whole touch gestures through a scene and checks which of them the touch components report
 * and which pieces the link ends up holding. The fixture hangs listeners for touch_down, touch_up
 * and touch_cancel on the scene; they append to one global list, which is emptied before each
 * test. The tests then vary what may silence a gesture: a disabled component, stop_touch, a touch
 * range, or an item handler with raised priority.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameEx/Components/InputHandlers/TouchComponent.h"
#include "GameEx/Components/SceneMail.h"
#include "support/SceneTest.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

// The scene's bare notices come direct, so they are noted by listeners on the scene itself.
std::vector<std::string> g_notices;
void note_notice(GameObject&, Message& m) { g_notices.push_back(m.s_name); }

class TouchTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The list is global and outlives the fixture, so notices of an earlier test would
        // otherwise be counted here.
        g_notices.clear();
        for (const char* name : {"touch_down", "touch_up", "touch_cancel"})
            scene->set_event_listener(name, {&note_notice, nullptr});
    }
    static int notices(const std::string& name) {
        return static_cast<int>(std::count(g_notices.begin(), g_notices.end(), name));
    }
    GameObject* selector_touch() { return link_part("selector")->get_component("touch_handler"); }
    // A skill stand-in owning a SkillTouchHandler, on the scene so that "run" places it.
    Recorder& skill() {
        auto owner = engine::make<Recorder>(std::vector<std::string>{"touch_down", "touch_move", "touch_up"});
        owner->add_component(get("SkillTouchHandler"), "touch_handler");
        scene->add_component(owner.get(), "test_skill");
        SceneMail::send(owner.get(), "run", Value(), Message::N_TUNNEL);
        return *owner;
    }
};

TEST_F(TouchTest, EachAcceptedTouchIsAnnouncedToTheSceneByBothTouchComponentsOfTheLink) {
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(notices("touch_down"), 2);
    EXPECT_EQ(notices("touch_up"), 2);
}

TEST_F(TouchTest, ATouchBegunWhileDisabledIsNeverReportedEvenIfEnabledMidGesture) {
    auto reds = row("red", {300, 400}, 3);
    link_tool()->set("enable", false);
    down(reds[0]->position());
    link_tool()->set("enable", true);
    // The touch began disabled, so this move and the release stay unreported although the
    // component is enabled by now.
    move(reds[1]->position());
    up(reds[1]->position());
    EXPECT_TRUE(g_notices.empty());
    EXPECT_TRUE(link().empty());

    drag({reds[0]->position(), reds[1]->position()});
    link_tool()->set("enable", false);
    move(reds[2]->position());
    EXPECT_EQ(link().size(), 3u) << "a touch that began enabled goes on reporting";
    up(reds[2]->position());
    EXPECT_EQ(notices("touch_up"), 2);
}

TEST_F(TouchTest, AfterStopTouchTheRestOfTheGestureIsSilentAndTheNextTouchIsReported) {
    GameObject* touch = selector_touch();
    down({500, 500});
    SceneMail::send(touch, "stop_touch", "");
    up({500, 500});
    EXPECT_EQ(notices("touch_up"), 1) << "only the generate indicator's own component reports";
    down({500, 500});
    up({500, 500});
    // One notice from the stopped gesture plus two from the fresh one make three.
    EXPECT_EQ(notices("touch_up"), 3);
}

TEST_F(TouchTest, ARangeIgnoresTouchesBegunOutsideAndMovesOutsideAndItsEdgeIsOutside) {
    // x and y are the centre: 500 and 800 with sides of 200 span 400 to 600 across and 700 to 900
    // in height, the edge itself excluded. The piece at 690 is therefore out of range.
    const Value range = Value::record({{"x", 500}, {"y", 800}, {"width", 200}, {"height", 200}, {"enable", true}});
    EXPECT_TRUE(TouchComponent::is_touch_in_range(range, {599, 899}));
    EXPECT_FALSE(TouchComponent::is_touch_in_range(range, {600, 800})) << "an edge is outside";
    EXPECT_FALSE(TouchComponent::is_touch_in_range(range, {500, 700}));

    GameObject* a = piece("red", {450, 800});
    GameObject* b = piece("red", {570, 800});
    GameObject* outside = piece("red", {690, 800});
    engine::Director::instance().event_dispatcher().dispatch_custom(
        "modify_touch_range", Value::record({{"name", "modify_touch_range"}, {"param", range}}));
    down({300, 300});
    up({300, 300});
    EXPECT_TRUE(link().empty());
    drag({a->position(), b->position(), outside->position()});
    EXPECT_EQ(link(), (std::vector<GameObject*>{a, b})) << "the move outside the range is dropped";
}

TEST_F(TouchTest, AnArmedItemTakesTheTouchAndTheLinkNeverSeesIt) {
    auto reds = row("red", {300, 400}, 3);
    Recorder& item = skill();
    GameObject* handler = item.get_component("touch_handler");
    handler->set("enable", false);
    drag(centres(reds));
    EXPECT_EQ(link().size(), 3u) << "a disarmed item lets the touch through";
    up(reds[2]->position());
    // Forty steps of 0.02 s give the red removal 0.8 s before new pieces are laid out.
    step_frames(40, 0.02);
    item.entries.clear();

    auto blues = row("blue", {300, 700}, 3);
    handler->set("enable", true);
    SceneMail::send(handler, "raise_priority");
    drag(centres(blues));
    // This drag would link three blues just as the earlier one linked three reds; with the handler
    // armed and raised, the link stays empty.
    EXPECT_TRUE(link().empty());
    EXPECT_EQ(item.count("touch_down"), 1);
    EXPECT_GE(item.count("touch_move"), 1);
}

}  // namespace
