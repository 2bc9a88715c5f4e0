#include "main/UiInspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/LayerManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "main/TouchScript.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "support/UiTest.h"

namespace {

// Two buttons of one name, one beneath the other, and a text field: what a session script taps.
class UiInspectorTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        lower_ = button("button_ok", {300, 400}, 0);
        upper_ = button("button_ok", {700, 400}, 1);
        field_ = engine::TextField::create("昵称");
        field_->set_content_size({400, 80});
        field_->set_position(540, 900);
        scene->add_child(field_.get(), 0, "text_name");
        step_frames(1);
    }
    engine::Widget* button(const char* name, engine::Vec2 at, int z) {
        auto w = engine::Widget::create();
        w->set_touch_enabled(true);
        w->set_content_size({200, 100});
        w->set_anchor_point({0.5, 0.5});
        w->set_position(at);
        w->set_touch_callback([this, p = w.get()](engine::Widget*, engine::Widget::TouchEvent e) {
            if (e == engine::Widget::TouchEvent::Ended) tapped_.push_back(p);
        });
        scene->add_child(w.get(), z, name);
        return w.get();
    }
    bool play(const std::string& text, std::string& error) {
        auto script = TouchScript::parse(text, "s.txt", error);
        EXPECT_TRUE(script) << error;
        return script && script->feed(10, error);
    }

    engine::Widget* lower_ = nullptr;
    engine::Widget* upper_ = nullptr;
    engine::Ptr<engine::TextField> field_;
    std::vector<engine::Widget*> tapped_;
};

TEST_F(UiInspectorTest, ListsTheTouchableWidgetsTopmostFirstWithTheirBoxes) {
    const auto widgets = UiInspector::widgets();
    ASSERT_EQ(widgets.size(), 3u);
    // In drawing order, reversed: the higher z first, then the later of one z.
    EXPECT_EQ(widgets[0].widget, upper_);
    EXPECT_EQ(widgets[1].name, "text_name");
    EXPECT_EQ(widgets[2].widget, lower_);
    EXPECT_DOUBLE_EQ(widgets[0].centre.x, 700);
    EXPECT_DOUBLE_EQ(widgets[0].centre.y, 400);
    EXPECT_DOUBLE_EQ(widgets[0].size.width, 200);

    upper_->set_visible(false);
    lower_->set_touch_enabled(false);
    ASSERT_EQ(UiInspector::widgets().size(), 1u) << "hidden and untouchable widgets are not on screen";

    const auto dump = nlohmann::json::parse(UiInspector::dump(1.5));
    EXPECT_EQ(dump["scene"], "Scene");
    EXPECT_EQ(dump["clock"], 1.5);
    EXPECT_TRUE(dump["layers"].empty());
    ASSERT_EQ(dump["widgets"].size(), 1u);
    for (const char* field : {"name", "text", "x", "y", "w", "h", "enabled"})
        EXPECT_TRUE(dump["widgets"][0].contains(field)) << field;
}

// A name read from a damaged save file may hold bytes that are no UTF-8: the record still comes,
// with the replacement character in their place.
TEST_F(UiInspectorTest, AWidgetTextThatIsNoUtf8IsDumpedWithTheReplacementCharacter) {
    field_->set_text("糖\x99豆");
    const std::string dump = UiInspector::dump(1);
    const auto record = nlohmann::json::parse(dump);
    EXPECT_EQ(record["widgets"][1]["text"], "糖\xEF\xBF\xBD豆");
}

TEST_F(UiInspectorTest, ATapTouchesTheTopmostOrTheKthOfItsNameThroughNormalHitTesting) {
    std::string error;
    ASSERT_TRUE(play("1 tap button_ok\n2 tap button_ok#2\n", error)) << error;
    ASSERT_EQ(tapped_.size(), 2u);
    EXPECT_EQ(tapped_[0], upper_);
    EXPECT_EQ(tapped_[1], lower_);

    // A widget drawn over the button's centre takes the tap instead.
    button("cover", {300, 400}, 5);
    ASSERT_TRUE(play("1 tap button_ok#2\n", error)) << error;
    EXPECT_EQ(tapped_.size(), 3u);
    EXPECT_EQ(tapped_.back()->name(), "cover");
}

TEST_F(UiInspectorTest, ATapOfANameNotOnScreenFailsNamingTheLineAndWhatIsThere) {
    std::string error;
    EXPECT_FALSE(play("# the start scene\n1 tap button_ok\n2 tap button_guest\n", error));
    EXPECT_EQ(error, "s.txt:3: no visible widget \"button_guest\" to tap; on screen: button_ok, text_name, button_ok");
    EXPECT_FALSE(play("1 tap button_ok#3\n", error));
    EXPECT_EQ(error, "s.txt:1: no visible widget \"button_ok#3\" to tap; on screen: button_ok, text_name, button_ok");
}

TEST_F(UiInspectorTest, TextGoesToTheFocusedFieldUntilTheReturnKey) {
    std::string error;
    ASSERT_TRUE(play("1 text 无人\n2 tap text_name\n3 text 小糖\n4 key return\n5 text 豆\n", error)) << error;
    EXPECT_EQ(field_->text(), "小糖") << "text before the focus and after the return key goes nowhere";
    EXPECT_FALSE(field_->attached());
    EXPECT_EQ(UiInspector::find("text_name")->text, "小糖");
}

TEST_F(UiInspectorTest, TheBackKeyLineReachesTheNewestBackKeyListener) {
    int backs = 0;
    engine::Director::instance().event_dispatcher().add_back_key_listener([&] { ++backs; }, scene.get());
    std::string error;
    ASSERT_TRUE(play("1 key back\n2 key back\n", error)) << error;
    EXPECT_EQ(backs, 2);
}

}  // namespace

// The texts as drawn: the box their lines cover (a text made smaller to fit its width, lines
// wrapped past the height they were given), the touchable widget and the clip around them, and
// the open dialog they stand on; and the same in the --dump-ui record.
TEST_F(UiInspectorTest, ListsTheTextsWithTheBoxTheirLinesCoverAndWhatHoldsThem) {
    auto dialog = engine::Layer::create();
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
    auto fitted = engine::Text::create("糖豆糖豆", 40);  // 160 wide, drawn at 100
    fitted->set_max_width(100);
    fitted->set_anchor_point({0.5, 0.5});
    fitted->set_position(150, 60);  // in the lower button, whose corner stands at (200, 350)
    lower_->add_child(fitted.get());
    auto wrapped = engine::Label::create("糖豆糖豆糖", 40);  // two a line in 100: three lines of 48
    wrapped->set_dimensions({100, 40});
    wrapped->set_position(540, 1500);
    auto clipper = engine::Node::create();
    clipper->set_clip_rect(engine::Rect(0, 0, 600, 1800));
    clipper->add_child(wrapped.get());
    dialog->add_child(clipper.get());
    step_frames(1);

    struct Case {
        std::string text;
        engine::Rect box;
        std::string holder;
        bool clipped;
        int layer;
    };
    const Case cases[] = {
        {"糖豆糖豆", {300, 395, 100, 30}, "button_ok", false, -1},
        // The widest line is 80 wide, centred in the 100; the lines run 52 past each side of the 40.
        {"糖豆糖豆糖", {500, 1428, 80, 144}, "", true, 0},
    };
    const auto texts = UiInspector::texts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = std::find_if(texts.begin(), texts.end(), [&](const UiInspector::TextBox& b) { return b.text == c.text; });
        ASSERT_NE(t, texts.end());
        EXPECT_NEAR(t->box.origin.x, c.box.origin.x, 1e-6);
        EXPECT_NEAR(t->box.origin.y, c.box.origin.y, 1e-6);
        EXPECT_NEAR(t->box.size.width, c.box.size.width, 1e-6);
        EXPECT_NEAR(t->box.size.height, c.box.size.height, 1e-6);
        EXPECT_EQ(t->holder, c.holder);
        EXPECT_EQ(t->holder_box.has_value(), !c.holder.empty());
        EXPECT_EQ(t->clip.has_value(), c.clipped);
        EXPECT_EQ(t->layer, c.layer);
    }
    EXPECT_EQ(UiInspector::find("button_ok", 2)->layer, -1);

    const auto dump = nlohmann::json::parse(UiInspector::dump(0));
    ASSERT_FALSE(dump["texts"].empty());
    for (const char* field : {"text", "x", "y", "w", "h", "holder", "holder_box", "clip", "layer"})
        EXPECT_TRUE(dump["texts"][0].contains(field)) << field;
    ASSERT_EQ(dump["widget_places"].size(), dump["widgets"].size());
    for (const char* field : {"layer", "clip", "holder_box"}) EXPECT_TRUE(dump["widget_places"][0].contains(field)) << field;
    LayerManager::getInstance().remove_layer(dialog.get());
}
