/*
 * Sends touches through the director's event router to widgets in a running scene, and checks text
 * fields, text fitting and the radial sector by direct calls. The fixture makes touchable squares
 * that write their touch events to a log chosen by the test, so the logs show who claimed a touch
 * and how it ended. The scroll view is driven by the same router, with its inner container's
 * position as the result. Coordinates have y growing upwards.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RadialProgress.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/TestEnv.h"

namespace {

using engine::Widget;

class WidgetTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
    }
    // The box is centred on the given point, so one at (200, 200) spans 150 to 250 both ways. The
    // callback keeps a reference to the log, which must still exist when touches arrive.
    engine::Ptr<Widget> widget_at(engine::Vec2 at, std::vector<std::string>& log, int z = 0) {
        auto w = Widget::create();
        w->set_content_size(engine::Size(100, 100));
        w->set_position(at);
        w->set_touch_enabled(true);
        w->set_touch_callback([&log](Widget*, Widget::TouchEvent e) {
            // Indexed by the enum's value, so this order must follow the order of TouchEvent.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            log.push_back(names[static_cast<int>(e)]);
        });
        scene->add_child(w.get(), z);
        return w;
    }
    engine::EventRouter& events() { return engine::Director::instance().event_dispatcher(); }
    engine::Ptr<engine::Scene> scene;
};

// Where the finger lifts decides the last event: (220, 190) is within the box and gives "ended",
// while (600, 600) is outside and gives "canceled".
TEST_F(WidgetTest, ATouchOnTheWidgetEndsInsideOrIsCancelledOutside) {
    std::vector<std::string> log;
    auto w = widget_at(engine::Vec2(200, 200), log);
    events().touch_began(1, engine::Vec2(210, 190));
    events().touch_moved(1, engine::Vec2(220, 190));
    events().touch_ended(1, engine::Vec2(220, 190));
    events().touch_began(1, engine::Vec2(210, 190));
    events().touch_ended(1, engine::Vec2(600, 600));
    events().touch_began(1, engine::Vec2(600, 600));  // outside: not claimed
    events().touch_ended(1, engine::Vec2(600, 600));
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended", "began", "canceled"}));
}

TEST_F(WidgetTest, TheUpperWidgetSwallowsAndHiddenOnesTakeNothing) {
    std::vector<std::string> lower, upper;
    auto a = widget_at(engine::Vec2(200, 200), lower, 0);
    auto b = widget_at(engine::Vec2(200, 200), upper, 1);
    events().touch_began(1, engine::Vec2(200, 200));
    events().touch_ended(1, engine::Vec2(200, 200));
    // Began and ended both went to the widget with the higher z, and none of the touch leaked to
    // the one beneath.
    EXPECT_EQ(upper.size(), 2u);
    EXPECT_TRUE(lower.empty());
    b->set_visible(false);
    events().touch_began(1, engine::Vec2(200, 200));
    EXPECT_EQ(lower, (std::vector<std::string>{"began"}));
    b->set_visible(true);
    b->set_swallow_touches(false);
    // A second finger, since touch 1 is still down. The upper widget no longer swallows, so the
    // lower one gets its second "began".
    events().touch_began(2, engine::Vec2(200, 200));
    EXPECT_EQ(lower.size(), 2u);
}

TEST_F(WidgetTest, APartCutFromViewByAClipTakesNoTouch) {
    std::vector<std::string> log;
    auto holder = engine::Node::create();
    holder->set_clip_rect(engine::Rect(0, 0, 150, 400));
    scene->add_child(holder.get());
    auto w = widget_at(engine::Vec2(150, 200), log);  // its box spans x 100..200, y 150..250
    w->retain();
    w->remove_from_parent();
    holder->add_child(w.get());
    w->release();
    events().touch_began(1, engine::Vec2(180, 200));  // drawn nowhere: the clip ends at x 150
    events().touch_ended(1, engine::Vec2(180, 200));
    EXPECT_TRUE(log.empty());
    // x 120 lies both in the box and inside the clip, so the same widget now takes the touch.
    events().touch_began(1, engine::Vec2(120, 200));
    events().touch_ended(1, engine::Vec2(120, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetTest, AScrollViewFollowsTheFingerWithinItsBounds) {
    auto view = engine::ScrollView::create();
    view->set_content_size(engine::Size(300, 300));
    // With the anchor at the corner the view covers 0 to 300 both ways, which puts the first touch
    // inside it.
    view->set_anchor_point(engine::Vec2(0, 0));
    view->set_inner_size(engine::Size(300, 900));
    scene->add_child(view.get());
    EXPECT_DOUBLE_EQ(view->scroll_percent(), 0);
    // The inner area is 600 taller than the view, so its y runs from -600, the top at 0 percent,
    // to 0, the bottom at 100.
    EXPECT_DOUBLE_EQ(view->inner_container()->position().y, -600);  // the top shows first
    events().touch_began(1, engine::Vec2(150, 150));
    events().touch_moved(1, engine::Vec2(150, 450));
    // The finger rose 300, so the container goes from -600 to -300. The drag goes on although the
    // finger has left the view.
    EXPECT_DOUBLE_EQ(view->inner_container()->position().y, -300);
    events().touch_moved(1, engine::Vec2(150, 1450));
    // Another 1000 would lead to 700, so the position is held at its upper bound of 0.
    EXPECT_DOUBLE_EQ(view->inner_container()->position().y, 0);
    EXPECT_DOUBLE_EQ(view->scroll_percent(), 100);
}

TEST_F(WidgetTest, ATextFieldTakesTextUpToItsLimitOnceFocused) {
    auto f = engine::TextField::create("点击输入文字");
    f->set_max_length(4);
    f->insert_text("abc");
    EXPECT_EQ(f->text(), "");  // not focused
    f->attach_with_ime();
    f->insert_text("糖果小");
    // The limit counts characters, not bytes: three are in, so the first of these two fits and the
    // second is dropped.
    f->insert_text("能手");
    EXPECT_EQ(f->text(), "糖果小能");
    // Removes one whole character, though it takes three bytes in UTF-8.
    f->delete_backward();
    EXPECT_EQ(f->text(), "糖果小");
    f->set_text("");
    // text() is what was typed or set; string() is what shows, and that falls back to the
    // placeholder when the text is empty.
    EXPECT_EQ(f->string(), "点击输入文字");
}

// The limit is on typing: a longer text given (a name made elsewhere) is kept whole, takes no
// more typing, and Backspace brings it down to where typing goes on.
TEST_F(WidgetTest, ATextFieldKeepsAGivenTextPastItsLimitWholeAndTypesOnlyBelowIt) {
    auto f = engine::TextField::create();
    int inserts = 0;
    // Adds one for an Insert event and nothing for other events, so text given by set_text must
    // not count as typing.
    f->set_event_callback([&](engine::TextField*, engine::TextField::Event e) { inserts += e == engine::TextField::Event::Insert; });
    f->set_text("糖果小能手啊");
    f->set_max_length(4);
    EXPECT_EQ(f->text(), "糖果小能手啊");
    f->attach_with_ime();
    f->insert_text("x");
    EXPECT_EQ(f->text(), "糖果小能手啊");
    EXPECT_EQ(inserts, 0);
    // Six characters less three leaves three, one below the limit, so one more can be typed.
    for (int i = 0; i < 3; ++i) f->delete_backward();
    f->insert_text("😀ab");
    EXPECT_EQ(f->text(), "糖果小😀");
    // A cut-down insertion still reports once, and the refused one above reported nothing.
    EXPECT_EQ(inserts, 1);
}

TEST_F(WidgetTest, ATextWiderThanItsMostWidthIsDrawnSmallerAndGrowsBackWhenShort) {
    auto t = engine::Text::create("12", 40);
    const engine::Size short_size = t->content_size();
    t->set_max_width(short_size.width * 3);
    EXPECT_EQ(t->content_size(), short_size);
    EXPECT_EQ(t->label()->scale(), 1);
    t->set_string("123456789012");
    // The long text is scaled to fill exactly the allowed width, and its height shrinks by the
    // same factor.
    EXPECT_NEAR(t->content_size().width, short_size.width * 3, 1e-9);
    EXPECT_LT(t->label()->scale(), 1);
    EXPECT_NEAR(t->content_size().height, short_size.height * t->label()->scale(), 1e-9);
    // The scale is worked out afresh for the new string, so the earlier shrinking leaves no trace.
    t->set_string("12");
    EXPECT_EQ(t->content_size(), short_size);
    t->set_string("123456789012");
    t->set_max_width(0);
    EXPECT_EQ(t->label()->scale(), 1) << "no most width: any width";
    t->set_max_width(short_size.width);
    t->set_text_area(engine::Size(short_size.width, 200));
    EXPECT_EQ(t->label()->scale(), 1) << "a fixed area wraps instead";
}

TEST_F(WidgetTest, ARadialProgressFillsClockwiseFromTheTop) {
    auto p = engine::RadialProgress::create(25);
    p->set_content_size(engine::Size(100, 100));
    auto sector = p->sector();
    // The checks below need the centre, the start of the arc and its end.
    ASSERT_GE(sector.size(), 3u);
    EXPECT_EQ(sector.front(), engine::Vec2(50, 50));
    EXPECT_NEAR(sector[1].x, 50, 1e-9);
    // The arc starts at the top edge: centre 50 plus radius 50.
    EXPECT_NEAR(sector[1].y, 100, 1e-9);
    EXPECT_NEAR(sector.back().x, 100, 1e-9);  // a quarter turn ends at three o'clock
    EXPECT_NEAR(sector.back().y, 50, 1e-9);
}

}  // namespace
