/*
 * Opens an offer that pays one item for a successful share, and checks both ways of leaving it. A
 * share runs from the offer's button to a ShareLayer on top of the stack, then to a scripted
 * chat-app outcome, and back to the offer as a reward or nothing. The login platform is shared by
 * the whole process, so the fixture clears it after each test.
 */
#include "UI/Layer/LuckyMoveLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/ShareLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/ImageView.h"
#include "support/ChatAppLogin.h"
#include "support/ResultScreenTest.h"

namespace {

constexpr const char* kShare = "node/image_dia/button_share";
constexpr const char* kBadge = "node/image_dia/button_share/image_share_reward";

class LuckyMoveLayerTest : public testenv::ResultScreenTest {
protected:
    void TearDown() override {
        AppGlobals::instance().set_login_platform(std::nullopt);
        ResultScreenTest::TearDown();
    }
    engine::Ptr<LuckyMoveLayer> open() {
        auto offer = LuckyMoveLayer::create();
        LayerManager::getInstance().add_layer_to_scene(offer.get());
        return offer;
    }
    int potions() { return p.get_player_bag_info_by_id(LuckyMoveLayer::kRewardItem).get("item_num").to_int(); }
    // A paid reward appears as a direct child of the offer, so a null result means that none is on
    // show.
    static BagRewardWidget* shown_reward(LuckyMoveLayer& offer) {
        for (const auto& child : offer.children())
            if (auto* r = dynamic_cast<BagRewardWidget*>(child.get())) return r;
        return nullptr;
    }
    static void press(engine::Widget* w) {
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
};

TEST_F(LuckyMoveLayerTest, ClosedAtOncePaysNothingAndRunsItsCallbackBeforeItsClosing) {
    struct Case { const char* how; bool callback; };
    for (const Case& c : {Case{"back key", false}, Case{"close button", true}}) {
        SCOPED_TRACE(c.how);
        const int before = potions();
        auto offer = open();
        int calls = 0;
        if (c.callback)
            offer->set_close_callback([&] {
                ++calls;
                // This runs inside the close: the callback must come while the offer is still on
                // the layer stack.
                EXPECT_TRUE(LayerManager::getInstance().contains(offer.get())) << "before the stack is popped";
                EXPECT_LT(offer->timeline()->current_frame(), 20) << "before the closing animation";
            });
        step_frames(20);
        if (c.callback) press(offer->widget("node/image_dia/button_close"));
        else back_key();
        EXPECT_EQ(calls, c.callback ? 1 : 0);
        EXPECT_FALSE(LayerManager::getInstance().contains(offer.get()));
        // Leaving the stack and leaving the scene are separate steps. The offer is off the stack
        // at once but keeps its parent while the animation runs, and the test's own pointer keeps
        // it valid for the later parent check.
        ASSERT_NE(offer->parent(), nullptr) << "the closing animation plays first";
        step_frames(40);
        EXPECT_EQ(offer->parent(), nullptr) << "gone at the closing animation's end";
        EXPECT_EQ(potions(), before);
    }
}

TEST_F(LuckyMoveLayerTest, ASuccessfulSharePaysOnePotionOnceWithItsPicture) {
    const std::string picture = global_get_screenshot_path() + "LUCKYMOVE.jpg";
    struct Case { const char* outcome; int paid; };
    for (const Case& c : {Case{"success", 1}, Case{"failure", 0}}) {
        SCOPED_TRACE(c.outcome);
        testenv::use_chat_app(c.outcome);
        // A picture left by an earlier pass or run would satisfy the size check below, so it is
        // removed before each outcome.
        engine::FileUtils::remove_file(picture);
        const int before = potions();
        const int num_share = p.get_num_share();
        auto offer = open();
        step_frames(20);
        // Sharing twice shows that the reward is paid once: after two successes the bag holds one
        // more item, not two. Two failures add none.
        for (int attempt = 0; attempt < 2; ++attempt) {
            press(offer->widget(kShare));
            auto* share = dynamic_cast<ShareLayer*>(LayerManager::getInstance().get_top_layer());
            ASSERT_NE(share, nullptr);
            EXPECT_EQ(share->share_type(), "LUCKYMOVE");
            share->tap_target(1);
            step_frames(60);
        }
        // Waiting here also keeps the size check from racing the write.
        engine::Worker::instance().finish();  // the picture is written on the worker
        EXPECT_TRUE(engine::ImageFile::size_of(picture).has_value());
        EXPECT_EQ(potions(), before + c.paid);
        EXPECT_EQ(p.get_num_share(), num_share) << "the day's share number plays no part";
        // The badge goes once the reward is paid and stays after failures, when it can still be
        // won.
        EXPECT_EQ(offer->widget(kBadge)->visible(), c.paid == 0);
        BagRewardWidget* shown = shown_reward(*offer);
        EXPECT_EQ(shown != nullptr, c.paid > 0);
        if (shown) {
            EXPECT_EQ(shown->image_reward()->file(), "images/shop/energy_1.png");
        }
        offer->close_self();
        step_frames(40);
    }
}

TEST_F(LuckyMoveLayerTest, ATouristSeesNoShareButton) {
    // Set before the offer is opened, so that its button is already judged by this login.
    AppGlobals::instance().set_login_platform(0);
    EXPECT_FALSE(open()->widget(kShare)->visible());
}

}  // namespace
