/*
 * Checks text and action helpers for the interface against tables of exact results. The clock,
 * fill and length helpers need no scene. The counting and pulsing helpers advance with the frame
 * clock, so their fixture runs a scene and steps frames of a set length, which makes the ticks
 * predictable.
 */
#include "core/UIHelpers.h"

#include <gtest/gtest.h>

#include "engine/render/TextMeasure.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/TestEnv.h"

namespace {

// Minutes do not carry into hours in the short form: 3600 seconds read "60:00" there and
// "01:00:00" in the long one. Two digits are a minimum width, so 360000 seconds, 100 hours, give
// "6000:00" and "100:00:00".
TEST(UIHelpers, ClockTexts) {
    struct Case {
        long seconds;
        const char* m_s;
        const char* h_m_s;
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00"},   {59, "00:59", "00:00:59"},        {61, "01:01", "00:01:01"},
        {3600, "60:00", "01:00:00"}, {360000, "6000:00", "100:00:00"}, {3599, "59:59", "00:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get_electronic_clock_m_s(c.seconds), c.m_s) << c.seconds;
        EXPECT_EQ(get_electronic_clock_h_m_s(c.seconds), c.h_m_s) << c.seconds;
    }
}

// Table texts are data a hot update may replace: only "%d", "%s" and "%%" mean anything.
TEST(UIHelpers, FillTextTakesTheTextAsData) {
    // A placeholder left without a word stays as written: "%s%s%n%x" with one word gives
    // "5%s%n%x". Forms with a width or length, such as "%5d", are plain text and use up no word.
    struct Case { const char* text; std::vector<std::string> words; const char* shown; };
    const Case cases[] = {
        {"第%d关", {"5"}, "第5关"},
        {"获得：%s x%d", {"糖果", "3"}, "获得：糖果 x3"},
        {"no number", {"5"}, "no number"},
        {"%s%s%n%x", {"5"}, "5%s%n%x"},
        {"100%% %d", {"7"}, "100% 7"},
        {"%d%", {"7"}, "7%"},
        {"%d %d", {}, "%d %d"},
        {"%5d %ld %02d", {"1"}, "%5d %ld %02d"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill_text(c.text, c.words), c.shown) << c.text;
}

TEST(UIHelpers, TableLengthCountsEveryKey) {
    engine::Value t = engine::Value::table();
    t.set(1, "a");
    t.set(2, "b");
    t.set("name", "c");
    EXPECT_EQ(get_table_length(t), 3);
    EXPECT_EQ(get_table_length(engine::Value()), 0);
}

// The names of every length the nickname editor takes, wide characters and emoji among them.
TEST(UIHelpers, ANameKeptOnOneLineIsDrawnSmallerWhereItsAreaStood) {
    for (const char* name : {"me", "小糖", "龘龘龘龘龘龘龘", "龘龘龘龘龘龘龘龘龘龘", "😀😀😀😀😀😀😀😀😀😀", "WWWWWWWWWW"}) {
        SCOPED_TRACE(name);
        auto text = engine::Text::create("", 34);
        text->set_text_area(engine::Size(250, 44));
        text->set_position(130, 220);
        keep_on_one_line(text.get());
        // The second call must not add to the first, and both come before the name is set, so the
        // rule has to hold for texts set later.
        keep_on_one_line(text.get());
        text->set_string(name);
        EXPECT_EQ(text->label()->lines().size(), 1u);
        EXPECT_LE(text->content_size().width, 250 + 1e-9);
        EXPECT_LE(text->content_size().height, 44);
        EXPECT_EQ(text->position(), engine::Vec2(130, 220)) << "centred where the area was";
        const bool fits = engine::TextMeasure::measure(name, 34).width <= 250;
        EXPECT_EQ(text->label()->scale() == 1, fits) << "only a name wider than the area is drawn smaller";
    }
    auto plain = engine::Text::create("龘龘龘龘龘龘龘龘龘龘", 34);
    keep_on_one_line(plain.get());
    EXPECT_EQ(plain->label()->scale(), 1) << "a text without an area keeps its width";
}

class CountUp : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
        text = engine::Text::create("");
        scene->add_child(text.get());
    }
    // What the text shows after each tick of the count.
    std::vector<std::string> ticks(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            // One frame of exactly the count's interval gives one tick, so the n-th entry belongs
            // to the n-th tick.
            step_frames(1, kCountInterval);
            shown.push_back(text->string());
        }
        return shown;
    }
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Text> text;
};

TEST_F(CountUp, CountsByAFixedStepAndEndsOnTheEnd) {
    std::string key = text_count_action(text.get(), 0, 1000, 0.8);
    EXPECT_EQ(text->string(), "");  // untouched until the first tick
    auto shown = ticks(26);
    std::vector<std::string> expected;
    // Each tick adds 41.25 and the shown number drops its fraction: 3 ticks give 123.75, shown as
    // 123. Tick 24 reaches 990; the next would be 1031.25 and shows the end, 1000, instead.
    for (int k = 1; k <= 24; ++k) expected.push_back(std::to_string(static_cast<long>(k * 41.25)));
    expected.push_back("1000");
    expected.push_back("1000");  // stopped: nothing changes any more
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown[0], "41");
    EXPECT_EQ(shown[2], "123");
    EXPECT_EQ(shown[23], "990");
    EXPECT_FALSE(text->is_scheduled(key));
}

TEST_F(CountUp, AnEndNotAboveTheStartShowsOnTheFirstTick) {
    // There is no counting down: from 500 to 100 the first tick shows 100 and the schedule ends.
    const std::pair<double, double> cases[] = {{500, 500}, {500, 100}};
    for (auto [from, to] : cases) {
        std::string key = text_count_action(text.get(), from, to, 0.8);
        EXPECT_EQ(ticks(1).back(), std::to_string(static_cast<long>(to)));
        EXPECT_FALSE(text->is_scheduled(key));
    }
}

TEST_F(CountUp, TheCallerCanStopTheCount) {
    std::string key = text_count_action(text.get(), 0, 1000, 0.8);
    ticks(2);
    text->unschedule(key);
    // Two ticks reach 82.5, shown as 82; after unscheduling, three more intervals change nothing.
    EXPECT_EQ(ticks(3).back(), "82");
}

TEST_F(CountUp, CyclesPulseAroundTheirBaseScale) {
    auto node = engine::Node::create();
    scene->add_child(node.get());
    auto other = engine::Node::create();
    scene->add_child(other.get());
    node->set_scale(0.5);
    other->set_scale(0.5);
    // The two cycles differ in their base: the first multiplies the node's own scale (0.5 * 0.9 =
    // 0.45), the second works from 1 although its node was set to 0.5 as well.
    move_cycle_action(node.get());
    origin_cycle_action(other.get());
    step_frames(4, 0.033);  // the end of the first squash: 0.9 x, 1.1 y of the base
    EXPECT_NEAR(node->scale_x(), 0.45, 1e-6);
    EXPECT_NEAR(node->scale_y(), 0.55, 1e-6);
    EXPECT_NEAR(other->scale_x(), 0.9, 1e-6);
    EXPECT_NEAR(other->scale_y(), 1.1, 1e-6);
    elastic_action(node.get());
    EXPECT_NE(node->action_by_tag(ELASTIC_ACTION_TAG), nullptr);
}

}  // namespace
