/*
 * Exercises the shared popup in its forms: message, two buttons, tip, timed card tip and log. The
 * fixture creates one popup, and each test picks its form with a show call, lets it open for some
 * frames and then taps. Callbacks and touched items write to one list, calls, so a test can check
 * both what ran and in which order. Closing has two stages that the tests tell apart: the popup
 * leaves the layer stack immediately and leaves the scene some frames later.
 */
#include "UI/Layer/CommonPopupLayer.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"

#include "UI/Layer/CommunicatingMask.h"
#include "core/LayerManager.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

namespace {

class CommonPopupTest : public testenv::UiTest {
protected:
    engine::Ptr<CommonPopupLayer> popup = nullptr;
    std::vector<std::string> calls;
    void SetUp() override {
        UiTest::SetUp();
        popup = CommonPopupLayer::create();
    }
    void TearDown() override {
        popup = nullptr;
        UiTest::TearDown();
    }
    // The callback holds the fixture and the bare text pointer, so it should be given a string
    // literal and must not run after the test has ended.
    CommonPopupLayer::Callback record(const char* what) {
        return [this, what] { calls.push_back(what); };
    }
    bool on_stack() const { return LayerManager::getInstance().contains(popup.get()); }
    // An item beneath the popup, recording the touches it gets.
    engine::Ptr<engine::ImageView> item_beneath(engine::Vec2 at) {
        auto item = engine::make<engine::ImageView>();
        item->set_content_size(engine::Size(100, 100));
        item->set_position(at);
        item->set_touch_enabled(true);
        item->set_touch_callback([this](engine::Widget*, engine::Widget::TouchEvent e) {
            // Only the end of a touch is recorded, so a full tap adds one entry and not two.
            if (e == engine::Widget::TouchEvent::Ended) calls.push_back("item");
        });
        scene->add_child(item.get(), 1);
        return item;
    }
};

TEST_F(CommonPopupTest, TheGetButtonRunsItsCallbackAndLeavesThePopupOpen) {
    popup->showMessage("提示", "购买成功", "确定", record("get"), record("close"));
    EXPECT_EQ(popup->text_title()->string(), "提示");
    EXPECT_EQ(popup->text_word()->string(), "购买成功");
    EXPECT_DOUBLE_EQ(popup->text_word()->scale(), 0.8);
    EXPECT_EQ(popup->text_get()->string(), "确定");
    step_frames(20);
    tap(popup->get_button()->getImage());
    EXPECT_EQ(calls, (std::vector<std::string>{"get"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Click1_Audio"}));
    // The get button does not close anything by itself; a caller who wants that must close the
    // popup in the callback.
    EXPECT_FALSE(popup->is_closing());
    EXPECT_TRUE(on_stack());
}

TEST_F(CommonPopupTest, TheCloseButtonRunsTheCloseCallbackThenCloses) {
    popup->showMessage("提示", "x", "确定", record("get"), record("close"));
    step_frames(20);
    tap(popup->close_button()->getImage());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Ui_Cancelitem_Audio"}));
    // At this point the popup is closing and off the stack, yet still in the scene; its parent is
    // gone only after the frames below.
    EXPECT_TRUE(popup->is_closing());
    EXPECT_FALSE(on_stack());
    step_frames(20);
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(CommonPopupTest, ACloseCallbackThatOpensTheNextDialogLeavesItsEntry) {
    // Declared outside the callback so that the new dialog is still held when the checks run.
    engine::Ptr<CommonPopupLayer> next;
    popup->showMessage("提示", "x", "确定", nullptr, [&] {
        next = CommonPopupLayer::create();
        next->showMessage("提示", "next", "确定", nullptr, nullptr);
    });
    step_frames(20);
    tap(popup->close_button()->getImage());
    ASSERT_TRUE(next);
    // The callback runs before the close, so the new dialog is already on top when the old one
    // removes itself. It must remove its own entry; taking off the top one would drop the new
    // dialog.
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), next.get());
    EXPECT_FALSE(on_stack());
}

TEST_F(CommonPopupTest, WithoutACloseButtonOnlyTheGetCallbackLeaves) {
    popup->disable_close();
    popup->showMessage("提示", "x", "确定", [this] { popup->close_self(); }, record("close"));
    step_frames(20);
    tap(popup->close_button()->getImage());  // hidden: the panel takes the tap
    EXPECT_FALSE(popup->is_closing());
    tap(popup->get_button()->getImage());
    EXPECT_TRUE(popup->is_closing());
    // Closing through close_self does not run the close callback, or "close" would be recorded
    // here.
    EXPECT_TRUE(calls.empty());
}

TEST_F(CommonPopupTest, TheSecondButtonRunsTheCloseCallbackAndLeavesItOpen) {
    // Read before the show call, because that call moves the get button 200 to the left to make
    // room for the second one.
    engine::Vec2 get_at = popup->get_button()->getImage()->position();
    popup->showMessageWithTwoButton("退出", "是否退出游戏呢？", "确定", "取消", record("get"), record("close"));
    ButtonWrap* second = popup->second_button();
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(popup->get_button()->getImage()->position().x, get_at.x - 200);
    EXPECT_DOUBLE_EQ(second->getImage()->position().x, get_at.x + 200);
    EXPECT_EQ(popup->text_get()->string(), "确定");
    // The second button's label is also named text_get, so it is looked up beneath that button's
    // own image.
    auto* second_text = dynamic_cast<engine::Text*>(second->getImage()->child_by_name("text_get"));
    ASSERT_NE(second_text, nullptr);
    EXPECT_EQ(second_text->string(), "取消");
    step_frames(20);
    tap(second->getImage());
    // The second button shares the close callback and sound with the close button but does not
    // close the popup, so the get button can still be tapped afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Ui_Cancelitem_Audio"}));
    EXPECT_FALSE(popup->is_closing());
    tap(popup->get_button()->getImage());
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "get"}));
}

TEST_F(CommonPopupTest, ADarkGetButtonTakesNoTouch) {
    popup->showMessage("提示", "x", "确定", record("get"), nullptr);
    // The argument tells whether the button is usable: false darkens it and true restores it.
    popup->set_get_dark(false);
    step_frames(20);
    tap(popup->get_button()->getImage());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(popup->get_button()->isDarkButton());
    EXPECT_EQ(popup->text_get()->opacity(), 150);
    popup->set_get_dark(true);
    tap(popup->get_button()->getImage());
    EXPECT_EQ(calls, (std::vector<std::string>{"get"}));
    EXPECT_FALSE(popup->get_button()->isDarkButton());
}

TEST_F(CommonPopupTest, ATapOnAnotherItemClosesTheTipAndReachesTheItem) {
    auto item = item_beneath(engine::Vec2(900, 200));
    popup->set_position(300, 900);
    popup->showTips("道具", "小锤子", "确定", record("get"), record("close"));
    EXPECT_FALSE(popup->image_black()->visible());
    EXPECT_DOUBLE_EQ(popup->root()->scale(), 0.5);
    step_frames(20);
    tap(popup->image_dia());  // the panel keeps the tip open
    EXPECT_TRUE(calls.empty());
    tap(item.get());
    // The order matters: the tip's close callback has run before the item receives the end of the
    // same tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "item"}));
    EXPECT_TRUE(popup->is_closing());
}

TEST_F(CommonPopupTest, ATipAtAScreenEdgeMovesInUntilNoneOfItIsCut) {
    const engine::Size visible = engine::Director::instance().visible_size();
    // One point on each edge of the 1080 by 1920 screen, where half the tip would hang outside,
    // and one inner point.
    for (const engine::Vec2 at : {engine::Vec2(0, 900), engine::Vec2(1080, 900), engine::Vec2(540, 0),
                                  engine::Vec2(540, 1920), engine::Vec2(300, 900)}) {
        auto tip = CommonPopupLayer::create();
        tip->set_position(at);
        tip->showTips("限时百变糖果", "剩余时间:22时30分", "", nullptr, nullptr);
        step_frames(20);
        const engine::Size size = tip->image_dia()->content_size();
        // Two opposite corners are enough for an upright rectangle. The margin of 1e-6 absorbs
        // floating point error from the conversion.
        for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 p = tip->image_dia()->convert_to_world_space(corner);
            EXPECT_GE(p.x, -1e-6) << at.x << "," << at.y;
            EXPECT_LE(p.x, visible.width + 1e-6) << at.x << "," << at.y;
            EXPECT_GE(p.y, -1e-6) << at.x << "," << at.y;
            EXPECT_LE(p.y, visible.height + 1e-6) << at.x << "," << at.y;
        }
        // Each tip is closed and given time to go, so that the next one opens alone.
        tip->close_self();
        step_frames(30);
    }
}

TEST_F(CommonPopupTest, ACardLevelTipClosesThreeSecondsAfterTheLastTouchOnItsPanel) {
    popup->set_position(540, 900);
    popup->show_card_level("卡片", "在关卡3中获得", "确定", nullptr, nullptr);
    step_frames(150);  // 2.5 s
    tap(popup->image_dia());
    // By now 320 frames, over five seconds, have passed since the tip opened, so it is open only
    // because the touch restarted the three seconds. Twelve more frames make 182 since the touch,
    // just past the limit of 180.
    step_frames(170);  // 2.83 s after the touch
    EXPECT_FALSE(popup->is_closing());
    step_frames(12);
    EXPECT_TRUE(popup->is_closing());
}

TEST_F(CommonPopupTest, ACardLevelTipClosesByItselfOnce) {
    popup->show_card_level("卡片", "x", "确定", nullptr, record("close"));
    // Three seconds are 180 frames, and one more lets the timer fire.
    step_frames(181);
    EXPECT_TRUE(popup->is_closing());
    EXPECT_FALSE(on_stack());
    // Longer than another full three seconds, so a timer still running after the close would fire
    // again within this span.
    step_frames(200);
    EXPECT_EQ(popup->parent(), nullptr);
}

// Every label below the node that shows the text.
void labels_showing(const engine::Node* node, const std::string& text, std::vector<const engine::Text*>& out) {
    // The node itself is tested before its children, so the search covers the whole tree, hidden
    // labels included. The pointers own nothing and are valid only while the tree lives.
    if (auto* label = dynamic_cast<const engine::Text*>(node); label && label->string() == text) out.push_back(label);
    for (const auto& child : node->children()) labels_showing(child.get(), text, out);
}

TEST_F(CommonPopupTest, ALogShowsItsTextOnceInsideItsPanel) {
    const std::string text = "fast_account:dev-1,tourist_server_account:42,login_count:3,";
    popup->showLog("ccc", text, "enter", nullptr, nullptr);
    step_frames(30);
    std::vector<const engine::Text*> shown;
    labels_showing(popup.get(), text, shown);
    // Two labels with the same text would draw it twice, so the count must be exactly one; the
    // assertion also guards the indexing below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], popup->text_word());
    EXPECT_EQ(shown[0]->alignment(), engine::Label::Align::Left);
    const engine::Size panel = popup->image_dia()->content_size(), label = shown[0]->content_size();
    // The label and the panel may differ in scale and parent, so their corners are compared in
    // world coordinates.
    const engine::Vec2 low = popup->image_dia()->convert_to_world_space({0, 0});
    const engine::Vec2 high = popup->image_dia()->convert_to_world_space({panel.width, panel.height});
    for (const engine::Vec2 corner : {shown[0]->convert_to_world_space({0, 0}),
                                      shown[0]->convert_to_world_space({label.width, label.height})}) {
        EXPECT_GE(corner.x, low.x);
        EXPECT_LE(corner.x, high.x);
        EXPECT_GE(corner.y, low.y);
        EXPECT_LE(corner.y, high.y);
    }
}

TEST_F(CommonPopupTest, TheBackKeyStillClosesTheTopDialogUnderTheServerMask) {
    popup->showMessage("提示", "x", "确定", nullptr, nullptr);
    auto mask = CommunicatingMask::create();
    scene->add_child(mask.get(), CommunicatingMask::kSceneZOrder);
    step_frames(20);
    tap(popup->get_button()->getImage());
    // A tap that reached the button would have recorded its click sound.
    EXPECT_TRUE(sounds.empty());  // the mask took the tap
    // The back key is not a touch, so the mask that blocks taps does not keep it from the popup.
    back_key();
    EXPECT_TRUE(popup->is_closing());
    ASSERT_NE(mask->spinner(), nullptr);
    // The mask's spinner must play its loading animation on track 0 and repeat it.
    EXPECT_EQ(mask->spinner()->current_animation(0), "loading_net");
    EXPECT_TRUE(mask->spinner()->is_looping(0));
}

}  // namespace
