/*
 * Checks that a tutorial overlay borrows a widget from its screen and gives it back unchanged. The
 * fixture puts one button under a screen node, and show() turns a JSON string into a config,
 * starts an overlay with it and runs the frames in which it is built. While the overlay is up it
 * is the button's parent; finish() undoes this if the button's home still exists. The tests tap
 * the scene and read the pressed and ground_touches counters.
 */
#include "UI/Layer/TutorialInterface.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/base/Json.h"
#include "engine/ui/Panel.h"
#include "support/UiTest.h"

using engine::Value;

namespace {

class TutorialInterfaceTest : public testenv::UiTest {
protected:
    // A screen "screen" holding a touchable "button" at (300, 400), z 7.
    void SetUp() override {
        UiTest::SetUp();
        build_screen();
        add_ground();
    }
    void build_screen() {
        screen = engine::Node::create();
        screen->set_position(100, 50);
        scene->add_child(screen.get(), 2, "screen");
        button = engine::Panel::create();
        button->set_content_size({200, 100});
        button->set_anchor_point({0.5, 0.5});
        button->set_position(300, 400);
        button->set_touch_enabled(true);
        button->set_touch_callback([this](engine::Widget*, engine::Widget::TouchEvent e) {
            if (e == engine::Widget::TouchEvent::Ended) ++pressed;
        });
        screen->add_child(button.get(), 7, "button");
    }
    // Does the loading step by hand: "screen/button" becomes the list screen, button, and each
    // entry is changed inside config, since config is what the overlay gets. Lists count from 1
    // here. A config without an "indication" table, such as the dialog one, skips the loop.
    engine::Ptr<TutorialInterface> show(const char* json) {
        Value config = *engine::parse_json(json);
        // The engine splits routines when it loads the tree.
        for (int i = 1; config["indication"].is_table() && i <= config["indication"].len(); ++i) {
            const Value entry = config["indication"][i];
            Value routine = Value::table();
            const std::vector<std::string> pieces = SPLIT_STRING(entry["routine"].as_string(), "/").value();
            for (const std::string& piece : pieces) routine.push(piece);
            entry.set("routine", routine);
        }
        auto overlay = TutorialInterface::create();
        overlay->init_with_config(config);
        overlay->start();
        // start() does not build at once: an overlay finished before the next frame has built()
        // false, as the last test shows. Without these frames targets() would be read too early.
        step_frames(2);
        return overlay;
    }
    engine::Ptr<engine::Node> screen;
    engine::Ptr<engine::Panel> button;
    int pressed = 0;
};

const char* kLift = R"({"mask_opacity": 120, "indication": [
    {"routine": "screen/button", "highlight": true, "rune": true, "hand_action": "HAND_ACTION_CLICK"},
    {"routine": "screen/nothing", "highlight": true}]})";

TEST_F(TutorialInterfaceTest, ALiftedTargetTakesTouchesAboveTheMaskAndGoesBackWhole) {
    auto overlay = show(kLift);
    ASSERT_EQ(overlay->targets().size(), 1u) << "the routine that leads nowhere is left out";
    EXPECT_EQ(button->parent(), overlay.get());
    EXPECT_NE(button->child_by_name(TutorialInterface::kHandName), nullptr);
    // The anchor is the middle, so the button's position is its centre: 100 + 300 and 50 + 400
    // give (400, 450), the same place on screen although its parent is now the overlay.
    const engine::Vec2 at = centre_of(button.get());
    EXPECT_NEAR(at.x, 400, 1e-6);
    EXPECT_NEAR(at.y, 450, 1e-6);
    tap(at);
    // The button covers x 300 to 500 and y 400 to 500, so this point misses it.
    tap(engine::Vec2{900, 1800});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(ground_touches, 0) << "the mask eats the touch outside the target";
    overlay->finish();
    EXPECT_EQ(button->parent(), screen.get());
    EXPECT_EQ(button->position(), engine::Vec2(300, 400));
    EXPECT_EQ(button->local_z_order(), 7);
    EXPECT_EQ(button->child_by_name(TutorialInterface::kHandName), nullptr);
    EXPECT_EQ(button->child_by_name(TutorialInterface::kHaloName), nullptr);
    // The same point now reaches the ground, so the earlier zero was the mask's doing.
    tap(engine::Vec2{900, 1800});
    EXPECT_EQ(ground_touches, 1);
}

// A target that was taken away while lifted, or whose screen has gone, is not put back; it
// loses its hand and halo all the same, since a removed piece goes back to its pool with them.
TEST_F(TutorialInterfaceTest, GoneTargetsAreSkippedWhenTheOverlayFinishes) {
    auto overlay = show(kLift);
    ASSERT_NE(button->child_by_name(TutorialInterface::kHaloName), nullptr);
    ASSERT_NE(button->child_by_name(TutorialInterface::kHandName), nullptr);
    button->remove_from_parent();  // taken away while lifted, as a removed piece is
    overlay->finish();
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_EQ(button->child_by_name(TutorialInterface::kHaloName), nullptr);
    EXPECT_EQ(button->child_by_name(TutorialInterface::kHandName), nullptr);

    screen->remove_from_parent();
    // The first button has lost its parent, so a new screen and button are needed for the routine
    // to lead somewhere.
    build_screen();
    auto second = show(kLift);
    screen->remove_from_parent();  // the screen left before the step ended
    second->finish();
    EXPECT_EQ(second->parent(), nullptr);
    // The fixture's pointer keeps the removed screen alive, so putting the button back would be
    // possible; it must not happen.
    EXPECT_NE(button->parent(), screen.get());
    EXPECT_EQ(button->scene(), nullptr);
}

TEST_F(TutorialInterfaceTest, BothOkButtonsSendTheOkEventAndFinishingAtOnceBuildsNothing) {
    std::vector<std::string> sent;
    set_tutorial_event_hook([&](engine::EventCustom& e) { sent.push_back(e.name); });
    auto overlay = show(R"({"dialog": {"role": "DIALOG_ROLE_TAMO", "position": 1200, "text": "你好"},
                            "instruction": {"image": "TUTORIAL_INSTRUCTION_1", "position": 800}})");
    tap(overlay->find_descendant(TutorialInterface::kDialogOkName));
    tap(overlay->find_descendant(TutorialInterface::kInstructionOkName));
    EXPECT_EQ(sent, (std::vector<std::string>{TutorialInterface::kOkEvent, TutorialInterface::kOkEvent}));
    // The hook holds a reference to the local list and has to go before the list does.
    set_tutorial_event_hook(nullptr);
    overlay->finish();

    auto quick = TutorialInterface::create();
    quick->init_with_config(*engine::parse_json(kLift));
    quick->start();
    quick->finish();
    step_frames(2);
    EXPECT_FALSE(quick->built());
    EXPECT_EQ(button->parent(), screen.get());
}

}  // namespace
