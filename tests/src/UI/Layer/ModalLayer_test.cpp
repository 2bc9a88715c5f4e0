/*
 * Checks how dialogs and toasts share the layer stack and the scene: which one the back key
 * reaches, when an entry leaves the stack, and what touches get through. The stack and the scene
 * are separate: a closing dialog gives up its stack entry at once but stays on the scene until its
 * animation ends, and many tests check the two sides one after the other. Toasts may be pushed on
 * the stack or added straight to the scene, and both ways must leave other layers' entries alone.
 * A last test, independent of the stack, measures the words on the stamps of several layouts.
 */
#include "UI/Layer/ModalLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "core/LayerManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "support/Contrast.h"
#include "support/UiTest.h"

namespace {

// A message popup whose get button closes it, as the callers write them.
engine::Ptr<CommonPopupLayer> open_popup(const std::string& name, std::vector<std::string>* closed = nullptr) {
    auto p = CommonPopupLayer::create();
    p->set_name(name);
    CommonPopupLayer* raw = p.get();
    // showMessage itself puts the popup on the stack, so nothing here adds it. The button's lambda
    // holds a raw pointer because an owning one, stored inside the popup, would keep the popup
    // alive through itself. The name is copied into the other callback, but the vector is held by
    // address and must outlive the popup.
    p->showMessage("提示", name, "确定", [raw] { raw->close_self(); },
                   closed ? std::function<void()>([closed, name] { closed->push_back(name); }) : nullptr);
    return p;
}

class LayerStackTest : public testenv::UiTest {
protected:
    LayerManager& stack() { return LayerManager::getInstance(); }
    // Frames enough for an opening or closing animation to play out.
    void settle() { step_frames(40); }
};

TEST_F(LayerStackTest, APushedLayerIsOnTheRunningSceneAtTheDialogZOrder) {
    // An empty stack gives no name at all rather than an empty string.
    EXPECT_FALSE(stack().get_top_layer_name().has_value());
    auto a = open_popup("a");
    EXPECT_EQ(a->parent(), scene.get());
    EXPECT_EQ(a->local_z_order(), LayerManager::kDialogZOrder);
    EXPECT_EQ(stack().get_top_layer_name().value_or(""), "a");
}

TEST_F(LayerStackTest, TheBackKeyClosesTheNewestDialogThenTheOneBeneath) {
    auto older = open_popup("older");
    auto newer = open_popup("newer");
    settle();
    back_key();
    EXPECT_TRUE(newer->is_closing());
    EXPECT_FALSE(older->is_closing());
    // The entry goes as soon as closing begins, so the next back key already reaches the older
    // dialog.
    EXPECT_EQ(stack().get_top_layer(), older.get());
    step_frames(3);  // the newer one is still playing its closing animation
    // The newer dialog must still be on the scene here, or the second key press would not show
    // that a layer in its closing animation is passed over.
    ASSERT_EQ(newer->parent(), scene.get());
    back_key();
    EXPECT_TRUE(older->is_closing());
    EXPECT_EQ(stack().size(), 0u);
    settle();
    EXPECT_EQ(newer->parent(), nullptr);
    EXPECT_EQ(older->parent(), nullptr);
    back_key();  // an empty stack: nothing to close
}

TEST_F(LayerStackTest, ATouchDuringTheClosingAnimationHasNoEffect) {
    int gets = 0;
    auto p = CommonPopupLayer::create();
    p->showMessage("提示", "x", "确定", [&] { ++gets; }, nullptr);
    // The button has to be live first: the tap that counts shows that the later ones fail because
    // of the closing and not because they miss.
    settle();
    auto* button = p->get_button()->getImage();
    tap(button);
    EXPECT_EQ(gets, 1);
    p->close_self();
    // Two frames in, the dialog is still on screen, so both the button and a spot near the corner
    // are tapped during the animation.
    step_frames(2);
    tap(button);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(gets, 1);
}

// Closing is asked for four times in all: three times on p and once by the back key, which finds
// p's entry gone and closes the dialog beneath. A repeated close that ran again would add a second
// "p" to the list or take away an entry that is not its own.
TEST_F(LayerStackTest, ASecondCloseDoesNothing) {
    std::vector<std::string> closed;
    auto beneath = open_popup("beneath");
    auto p = open_popup("p", &closed);
    settle();
    tap(p->close_button()->getImage());  // the close button's callback, then close_self
    p->close_self();
    back_key();  // goes to the dialog beneath, once
    p->close_self();
    EXPECT_EQ(closed, (std::vector<std::string>{"p"}));
    EXPECT_TRUE(beneath->is_closing());
    EXPECT_EQ(stack().size(), 0u);
}

// The toast lies above the dialog on the stack, so a close that simply popped the top entry would
// remove the toast's. The dialog's entry has to be found by the layer itself.
TEST_F(LayerStackTest, AClosingDialogTakesItsOwnEntryNotTheToastsAboveIt) {
    auto dialog = open_popup("dialog");
    auto toast = WarningLayer::create();
    toast->set_text_string("购买成功");
    stack().add_layer_to_scene(toast.get());
    ASSERT_EQ(stack().get_top_layer(), toast.get());
    step_frames(10);
    tap(dialog->get_button()->getImage());  // the toast lets the tap through
    EXPECT_TRUE(dialog->is_closing());
    EXPECT_EQ(stack().get_top_layer(), toast.get());
    EXPECT_FALSE(stack().contains(dialog.get()));
    step_frames(120);  // the toast ends by itself
    EXPECT_EQ(toast->parent(), nullptr);
    EXPECT_EQ(stack().size(), 0u);
}

// The reverse order: the toast's entry lies beneath the dialog's when the toast runs out, and it
// too must remove only its own.
TEST_F(LayerStackTest, AToastEndingLeavesTheDialogOnTop) {
    auto toast = WarningLayer::create();
    stack().add_layer_to_scene(toast.get());
    auto dialog = open_popup("dialog");  // opened after the toast
    step_frames(120);
    EXPECT_EQ(toast->parent(), nullptr);
    EXPECT_EQ(stack().get_top_layer(), dialog.get());
}

TEST_F(LayerStackTest, TheBackKeyRemovesAPushedToastAtOnceThenClosesTheDialog) {
    auto dialog = open_popup("dialog");
    auto toast = WarningLayer::create();
    stack().add_layer_to_scene(toast.get());
    back_key();
    // No frame has been stepped since the key press: a toast leaves the scene at once, while a
    // dialog first plays its closing animation.
    EXPECT_EQ(toast->parent(), nullptr);
    EXPECT_FALSE(dialog->is_closing());
    back_key();
    EXPECT_TRUE(dialog->is_closing());
}

TEST_F(LayerStackTest, AToastAddedStraightToTheSceneLeavesTheStackAlone) {
    auto dialog = open_popup("dialog");
    auto toast = WarningLayer::create();
    // Added this way the toast has no stack entry, so its end has nothing to remove and must not
    // take the dialog's.
    scene->add_child(toast.get(), WarningLayer::kSceneZOrder);
    step_frames(120);
    EXPECT_EQ(toast->parent(), nullptr);
    EXPECT_EQ(stack().get_top_layer(), dialog.get());
}

TEST_F(LayerStackTest, ClearingTheStackLeavesEveryLayerOnScreen) {
    auto a = open_popup("a");
    auto b = open_popup("b");
    // Clearing only forgets the entries. It neither closes the layers nor takes them off the
    // scene, so whoever clears the stack must deal with the layers separately.
    stack().clear_layer();
    EXPECT_EQ(stack().size(), 0u);
    EXPECT_EQ(a->parent(), scene.get());
    EXPECT_EQ(b->parent(), scene.get());
    stack().remove_top_layer();  // nothing on an empty stack
    EXPECT_EQ(stack().get_top_layer(), nullptr);
}

TEST_F(LayerStackTest, ALayerDestroyedWithoutClosingLeavesNoEntry) {
    {
        auto p = open_popup("gone");
        // This bypasses close_self, and the end of the block drops the last Ptr. The entry has to
        // go by the time the layer is destroyed, or the stack would point at a dead layer.
        p->remove_from_parent();
    }
    EXPECT_EQ(stack().size(), 0u);
}

TEST_F(LayerStackTest, ADialogSwallowsTouchesForWhatLiesBeneath) {
    add_ground();
    // Shows that the ground does receive a tap at this point, so the count staying at 1 later
    // means that the dialog took the touch.
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(ground_touches, 1);
    auto p = open_popup("p");
    settle();
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(ground_touches, 1);
}

// The same point is tapped in each state, and the count goes 0, 1, 1: swallowed, let through,
// swallowed again.
TEST_F(LayerStackTest, AMaskSwallowsOnlyWhileEnabled) {
    add_ground();
    auto mask = MaskLayer::create();
    scene->add_child(mask.get(), 2);
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(ground_touches, 0);
    mask->setEnabled(false);
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(ground_touches, 1);
    mask->setEnabled(true);
    tap(engine::Vec2(50, 50));
    EXPECT_EQ(ground_touches, 1);
}

// The word on a "done" stamp (agreed, claimed, sent) reads on the stamp while no art ships.
class DoneStampsTest : public testenv::UiTest {};

TEST_F(DoneStampsTest, EachStampsWordReadsOnIt) {
    struct Case { const char* layout; const char* stamp; } cases[] = {
        {"mail.csb", "node/image_dia/friend/panel_friend/panel_1/image_get"},
        {"mail.csb", "node/image_dia/energy/panel_energy/panel_1/image_get"},
        {"mail.csb", "node/image_dia/mail/panel_mail/panel_1/panel_reward/info/image_get"},
        {"friend_add.csb", "node/image_dia/system/system_info/listview/panel_1/image_dia_4/image_get"},
        {"invite_reward.csb", "node/image_dia/listview/panel_1/image_get"},
        {"mission.csb", "node/image_dia/panel_day/panel_1/image_get"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.stamp);
        // Only the stamp's part of the layout is loaded, so no screen or player is needed.
        engine::Ptr<engine::Widget> stamp = engine::LayoutReader::load_part(c.layout, c.stamp);
        ASSERT_NE(stamp, nullptr);
        const engine::Text* word = nullptr;
        // The word is looked for among the stamp's direct children, and with several texts the
        // last would be taken. Its colour is then compared with the stamp's own.
        for (const auto& child : stamp->children())
            if (auto* t = dynamic_cast<const engine::Text*>(child.get())) word = t;
        ASSERT_NE(word, nullptr);
        EXPECT_GE(testenv::contrast(word->color(), stamp->color()), 2.5) << word->string();
    }
}

}  // namespace
