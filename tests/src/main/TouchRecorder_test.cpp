#include "main/TouchRecorder.h"

#include <gtest/gtest.h>

#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "support/UiTest.h"

namespace {

// A map panel over the whole screen with a level button above it at the screen's centre, as the
// hub's map is once it has scrolled a button there.
class TouchRecorderTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel_ = widget("panel_map", {540, 960}, {1080, 1920}, 0);
        button_ = widget("button_4", {540, 960}, {170, 170}, 1);
        step_frames(1);
    }
    engine::Widget* widget(const char* name, engine::Vec2 at, engine::Size size, int z) {
        auto w = engine::Widget::create();
        w->set_touch_enabled(true);
        w->set_content_size(size);
        w->set_anchor_point({0.5, 0.5});
        w->set_position(at);
        scene->add_child(w.get(), z, name);
        return w.get();
    }
    engine::Widget* panel_ = nullptr;
    engine::Widget* button_ = nullptr;
};

// A tap by name replays at the widget's centre as a press and release on the widget: a press whose
// widget's centre lands on another widget, or that is released off its widget, is kept as the
// touches it was, so that it replays as it was made.
TEST_F(TouchRecorderTest, ATapIsNamedOnlyWhenReplayingItAtTheWidgetsCentreDoesWhatTheFingerDid) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        engine::Vec2 released;
        bool button_shown;
        const char* recorded;
        double held = 0;  // seconds from the press to the release
    };
    const Case cases[] = {
        {"the button", {560, 950}, {560, 950}, true, "1.000000 tap button_4\n"},
        {"the panel beside the button at its centre", {100, 700}, {100, 700}, true,
         "1.000000 down 100.000 700.000\n1.000000 up 100.000 700.000\n"},
        {"the panel with nothing at its centre", {100, 700}, {100, 700}, false, "1.000000 tap panel_map\n"},
        // Released within the slop but off the button's edge: the button takes no tap.
        {"the button's edge, released beside it", {620, 960}, {630, 960}, true,
         "1.000000 down 620.000 960.000\n1.000000 up 630.000 960.000\n"},
        // Replayed as a tap, the button would act at the press.
        {"the button held for a frame", {560, 950}, {560, 950}, true,
         "1.000000 down 560.000 950.000\n1.025000 up 560.000 950.000\n", 0.025},
    };
    for (const Case& c : cases) {
        button_->set_visible(c.button_shown);
        double now = 1;
        TouchRecorder recorder([&] { return now; });
        recorder.attach(scene.get());
        touch_down(c.at, 0);
        now += c.held;
        touch_up(c.released, 0);
        EXPECT_EQ(recorder.script().text(), c.recorded) << c.what;
    }
}

// A stroke is written when it ends, and a key pressed or an item armed while it goes on stands in
// its place: the script keeps the session's order and reads back, also with a touch still held
// when the session ends.
TEST_F(TouchRecorderTest, LinesNotedDuringATouchKeepTheSessionsOrder) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool released;
        const char* recorded;
    };
    const Case cases[] = {
        {"a drag with the back key", {100, 700}, true,
         "1.000000 down 100.000 700.000\n2.000000 key back\n3.000000 disarm\n4.000000 move 300.000 700.000\n"
         "5.000000 up 300.000 700.000\n"},
        // Replayed as a tap, the release would come before the key.
        {"a press on the button with the back key", {560, 950}, true,
         "1.000000 down 560.000 950.000\n2.000000 key back\n3.000000 disarm\n4.000000 move 560.000 950.000\n"
         "5.000000 up 560.000 950.000\n"},
        {"a drag held to the end", {100, 700}, false,
         "1.000000 down 100.000 700.000\n2.000000 key back\n3.000000 disarm\n4.000000 move 300.000 700.000\n"},
    };
    auto& events = engine::Director::instance().event_dispatcher();
    for (const Case& c : cases) {
        double now = 1;
        TouchRecorder recorder([&] { return now; });
        recorder.attach(scene.get());
        touch_down(c.at, 0);
        now = 2;
        events.back_key();
        now = 3;
        recorder.note_item({0, TouchScript::Kind::Disarm, {}});
        now = 4;
        const engine::Vec2 to = c.at.x == 100 ? engine::Vec2(300, 700) : c.at;
        events.touch_moved(0, to);
        now = 5;
        if (c.released) touch_up(to, 0);
        const std::string file = data_dir_ + "recorded.txt";
        ASSERT_TRUE(recorder.save(file)) << c.what;
        const std::string saved = engine::FileUtils::read_file(file).value_or("");
        EXPECT_EQ(saved, c.recorded) << c.what;
        std::string error;
        EXPECT_TRUE(TouchScript::parse(saved, file, error)) << c.what << ": " << error;
        if (!c.released) events.touch_cancelled(0);
    }
}

}  // namespace
