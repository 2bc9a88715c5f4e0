/*
 * Drives the paid offers from opening through payment to closing. An offer is pushed onto the
 * layer stack, a press on its buy button starts a payment, and the test then ends that payment
 * with success or failure, which puts a popup above the offer. After a success, putting the popup
 * away closes the offer as well. The tests also cover the time window of SpringsaleLayer and how
 * check_is_buy_gift picks an offer, or goes past them, from the purchase flags and that window.
 */
#include "UI/Layer/SpecialGiftLayer.h"

#include <functional>

#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/LimitGiftLayer.h"
#include "UI/Layer/SpringsaleLayer.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/ShopTest.h"

namespace {

constexpr const char* kDia = "node/image_dia/";

// Shared steps for the offer tests. The order matters: press_popup_button expects a payment to
// have ended already, since it works on whatever layer is then on top.
class OfferTest : public ShopTest {
protected:
    // Keeps the concrete layer type, so a test can hold the offer and still query it after it has
    // left the stack.
    template <class L>
    engine::Ptr<L> push(engine::Ptr<L> offer) {
        LayerManager::getInstance().add_layer_to_scene(offer.get());
        step_frames(20);
        return offer;
    }
    static std::string text(ModalLayer& l, const std::string& path) { return l.widget_as<engine::Text>(path)->string(); }
    void press_buy(ModalLayer& l) { tap(l.widget(std::string(kDia) + "button_buy")); }
    void press_popup_button() {
        auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(popup, nullptr);
        // Gives the popup time to open before it is tapped.
        step_frames(20);
        tap(popup->widget("node/image_dia/button_get"));
    }
    int count(const std::string& id) const { return static_cast<int>(p.get_player_bag_info_by_id(id).get("item_num").to_int()); }
};

// The payments are made to fail, so the product number of each kind can be checked without
// granting its pack.
TEST_F(OfferTest, EachKindSellsItsOwnPackAndShowsItsPanel) {
    struct Case { int kind; const char* panel; const char* price; const char* former; const char* product; };
    for (const Case& c : {Case{SpecialGiftLayer::Gold, "gold", "30", "60", "13"}, Case{SpecialGiftLayer::Jewel, "jewel", "30", "60", "14"},
                          Case{SpecialGiftLayer::Energy, "energy", "6", "12", "17"},
                          Case{SpecialGiftLayer::Treasure, "treasure", "30", "60", "15"}}) {
        // Emptied for each kind, so the comparison below sees one product and also catches a
        // payment started twice.
        pays.clear();
        auto offer = push(SpecialGiftLayer::create(c.kind));
        // Exactly one of the four panels may show; the comparison with c.panel demands that the
        // other three are hidden.
        for (const char* w : {"gold", "jewel", "energy", "treasure"})
            EXPECT_EQ(offer->widget(std::string(kDia) + "gift_1/" + w)->visible(), std::string(w) == c.panel);
        EXPECT_EQ(text(*offer, std::string(kDia) + "button_buy/text_price"), c.price);
        EXPECT_EQ(text(*offer, std::string(kDia) + "image_qcount/text_price"), c.former);
        press_buy(*offer);
        pay_failure();
        EXPECT_EQ(pays, std::vector<std::string>{c.product});
        // The popup is on top, so the back key reaches it first and the offer below has to be
        // closed separately.
        back_key();  // the failure popup
        step_frames(20);
        offer->close_self();
        step_frames(20);
    }
}

TEST_F(OfferTest, TheEnergyOfferGrantsPotionsAndAnHourOfUnlimitedEnergy) {
    auto offer = push(SpecialGiftLayer::create(SpecialGiftLayer::Energy));
    press_buy(*offer);
    pay_success();
    EXPECT_EQ(count("item_103"), 1);
    EXPECT_EQ(count("item_102"), 1);
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool("is_Unlimit_Power", false));
    // Unlimited energy is a flag plus its start time in the key-value store, with the 3600 seconds
    // left kept in the profile.
    EXPECT_EQ(engine::KeyValueStore::instance().get_int("tm_first", 0), static_cast<int64_t>(now_));
    EXPECT_EQ(p.get_player_left_recover_time(), 3600);
    // The energy offer sets the same purchase flag as the purchase-limited one.
    EXPECT_TRUE(p.get_is_buy_limit_gift());
    auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    EXPECT_EQ(popup->text_word()->string(), "购买体力特惠礼包成功");
    press_popup_button();
    EXPECT_EQ(events(NotificationUtil::EventType::limit_gift_event), 1);
    EXPECT_TRUE(offer->is_closing());
    // The store is shared beyond this test, so the flag is cleared to keep later tests from
    // starting with unlimited energy.
    engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", false);
}

// Runs once without and once with a purchase. The callback opens another dialog, which stays on
// top only if the offer has already been taken off the stack when it runs.
TEST_F(OfferTest, TheCloseCallbackRunsOnceAfterTheOfferLeftTheStackSoItsDialogStaysOnTop) {
    for (bool buy : {false, true}) {
        int calls = 0;
        auto offer = push(SpecialGiftLayer::create(SpecialGiftLayer::Treasure));
        // The lambda holds calls and offer by reference, so both have to outlive the closing of
        // the offer.
        offer->set_close_callback([&] {
            ++calls;
            EXPECT_FALSE(LayerManager::getInstance().contains(offer.get()));
            auto next = CommonPopupLayer::create();
            next->set_name("next");
            LayerManager::getInstance().add_layer_to_scene(next.get());
        });
        if (buy) {
            const double gold = p.get_player_gold();
            press_buy(*offer);
            // The back key must not close an offer whose payment is still running, or the callback
            // would come before the result.
            back_key();  // while the payment runs: nothing
            EXPECT_EQ(calls, 0);
            pay_success();
            EXPECT_EQ(p.get_player_gold(), gold + 100000);
            press_popup_button();
        } else {
            back_key();
        }
        EXPECT_EQ(calls, 1) << buy;
        EXPECT_EQ(LayerManager::getInstance().get_top_layer()->name(), "next");
        // Takes away the dialog the callback opened, so the second pass starts from an empty
        // stack.
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(OfferTest, ThePurchaseLimitedOfferFillsItsSlotsAndIsDoneOnceBought) {
    auto offer = push(LimitGiftLayer::create());
    const std::string slots = std::string(kDia) + "gift_1/";
    EXPECT_EQ(text(*offer, slots + "1/text_num"), "x45");
    EXPECT_EQ(offer->widget_as<engine::ImageView>(slots + "1/image_item")->file(), "images/item/item_9.png");
    EXPECT_EQ(text(*offer, slots + "2/text_num"), "x1");
    EXPECT_EQ(text(*offer, slots + "3/text_num"), "x1");
    // This offer has no former price to show, unlike the kinds sold by SpecialGiftLayer itself.
    EXPECT_FALSE(offer->widget(std::string(kDia) + "image_qcount")->visible());
    press_buy(*offer);
    pay_success();
    EXPECT_EQ(pays, std::vector<std::string>{"9"});
    EXPECT_TRUE(p.get_is_buy_limit_gift());
    EXPECT_EQ(count("item_303"), 1);
    // A later shortage goes past it, to what the caller opens itself.
    p.set_is_buy_springsale(true);
    LayerManager::getInstance().clear_layer();
    int passed = 0;
    // With both purchase flags set no offer is left to show, so the callback runs at once and
    // nothing is put on the stack.
    p.check_is_buy_gift([&] { ++passed; });
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(stack().empty());
}

// However its success popup is put away, a bought offer closes with it, so the once-only ones
// cannot be paid for a second time from the same screen.
TEST_F(OfferTest, ABoughtOfferClosesWithItsPopupByTheButtonOrTheBackKey) {
    struct Case {
        const char* name;
        // A factory rather than a layer, because each offer is built anew for both ways of
        // closing; the casts bring the different layers to one base type.
        std::function<engine::Ptr<SpecialGiftLayer>()> make;
        const char* event;
    };
    const Case cases[] = {
        {"purchase-limited", [] { return engine::Ptr<SpecialGiftLayer>(LimitGiftLayer::create()); },
         NotificationUtil::EventType::limit_gift_event},
        {"time-limited", [] { return engine::Ptr<SpecialGiftLayer>(SpringsaleLayer::create()); },
         NotificationUtil::EventType::springsale_image_event},
        {"jewel offer", [] { return SpecialGiftLayer::create(SpecialGiftLayer::Jewel); },
         NotificationUtil::EventType::limit_gift_event},
    };
    // The time-limited offer needs a running window; 100 seconds in, it is far from its end.
    p.set_springsale_start_time(now_ - 100);
    for (const Case& c : cases) {
        for (bool by_button : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (by_button ? ", the button" : ", the back key"));
            // Orders and events add up over the six purchases, so each pass compares with its own
            // starting values.
            const std::size_t orders_before = orders();
            const int events_before = events(c.event);
            auto offer = push(c.make());
            press_buy(*offer);
            pay_success();
            ASSERT_EQ(orders(), orders_before + 1);
            if (by_button) {
                press_popup_button();
            } else {
                // The back key path has to wait for the popup itself; press_popup_button already
                // steps these frames.
                step_frames(20);
                back_key();
            }
            step_frames(20);
            EXPECT_TRUE(offer->is_closing());
            EXPECT_EQ(events(c.event), events_before + 1);
            EXPECT_TRUE(stack().empty());
            // The offer is closed but still held here, so its button can be pressed again: that
            // must not create another order.
            press_buy(*offer);
            settle();
            EXPECT_EQ(orders(), orders_before + 1);
            LayerManager::getInstance().clear_layer();
        }
    }
}

// The window lasts 7200 seconds: started 5405 seconds ago it has 1795 left, shown as 00, 29 and
// 55. The clock moves only through advance_clock, while the frames let the layer's timer notice
// the new time.
TEST_F(OfferTest, TheTimeLimitedOfferCountsDownItsWindowAndClosesOnceWhenItEnds) {
    p.set_springsale_start_time(now_ - 5405);
    ASSERT_TRUE(SpringsaleLayer::is_open());
    auto offer = push(SpringsaleLayer::create());
    const std::string time = std::string(kDia) + "time/time_";
    EXPECT_EQ(text(*offer, time + "1") + text(*offer, time + "2") + text(*offer, time + "3"), "002955");
    advance_clock(1);
    step_frames(61);
    EXPECT_EQ(text(*offer, time + "3"), "54");
    auto other = push(CommonPopupLayer::create());
    // Now 5405 + 1 + 1800 = 7206 seconds have passed, so the window is over. The popup above the
    // offer checks that the offer removes itself and not whatever is on top.
    advance_clock(1800);
    step_frames(61);
    EXPECT_TRUE(offer->is_closing());
    EXPECT_EQ(stack(), std::vector<std::string>{"CommonPopupLayer"});
    EXPECT_FALSE(SpringsaleLayer::is_open());
}

TEST_F(OfferTest, ATimeLimitedOfferWhosePaymentBeganStaysOpenPastItsWindow) {
    // 10 seconds are left when the payment begins, and the 30 added below run 20 past the end.
    // Closing then would take the offer away before its payment is answered.
    p.set_springsale_start_time(now_ - 7190);
    auto offer = push(SpringsaleLayer::create());
    press_buy(*offer);
    advance_clock(30);
    step_frames(61);
    EXPECT_FALSE(offer->is_closing());
    pay_success();
    EXPECT_TRUE(p.get_is_buy_springsale());
    press_popup_button();
    EXPECT_EQ(events(NotificationUtil::EventType::springsale_image_event), 1);
    EXPECT_TRUE(offer->is_closing());
}

TEST_F(OfferTest, AShortageOpensTheTimeLimitedOfferOnlyWhileItsWindowRuns) {
    p.set_springsale_start_time(now_ - 100);
    p.check_is_buy_gift(nullptr);
    EXPECT_EQ(stack(), (std::vector<std::string>{"SpringsaleLayer", "WarningLayer"}));
    LayerManager::getInstance().clear_layer();
    // 8000 seconds is past the 7200 of the window, so the shortage falls back to the
    // purchase-limited offer, which has not been bought here.
    p.set_springsale_start_time(now_ - 8000);
    p.check_is_buy_gift(nullptr);
    EXPECT_EQ(stack(), (std::vector<std::string>{"LimitGiftLayer", "WarningLayer"}));
}

}  // namespace
