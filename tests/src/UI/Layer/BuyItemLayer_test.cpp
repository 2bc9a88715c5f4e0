/*
 * Buys items through the purchase dialog and checks the price, the jewels, the bag, the analytics
 * and the layers that remain open. The fixture opens the dialog with an item and the name of the
 * layer it was opened from, and counts how often its two callbacks run. Most results can be read
 * directly after the tap, since the purchase and the start of closing happen within it; frames are
 * stepped for animations and for popups that go by themselves. A derived fixture adds the in-level
 * display, from whose item slots and reward bags the dialogs are opened.
 */
#include "UI/Layer/BuyItemLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/GameBackgroundLayer.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "core/NotificationUtil.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "core/TalkingData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/ui/Text.h"
#include "support/ShopTest.h"

namespace {

// Common prefix of the widget paths inside the dialog's item box; the helpers below append to it.
constexpr const char* kBox = "node/image_dia/image_item_dia/";

class BuyItemLayerTest : public ShopTest {
protected:
    // The item, the opener and the callbacks are set before the layer is added to the scene, so
    // the dialog has them when it is shown. The opener's name decides under which label a purchase
    // is reported.
    engine::Ptr<BuyItemLayer> open(const std::string& item, const std::string& opener = "GameBackgroundLayer") {
        auto d = BuyItemLayer::create();
        d->set_item(item);
        d->set_last_layer(opener);
        d->set_buy_callback([this] { ++bought; });
        d->set_energy_top_limit_callback([this] { ++top_limit; });
        LayerManager::getInstance().add_layer_to_scene(d.get());
        step_frames(20);
        return d;
    }
    static std::string total_text(BuyItemLayer& d) {
        return d.widget_as<engine::Text>(std::string(kBox) + "image_price_dia/text_gold")->string();
    }
    static engine::Widget* sign(BuyItemLayer& d, const char* name) {
        return d.widget(std::string(kBox) + "image_sign_dia/" + name);
    }
    static engine::Widget* buy_button(BuyItemLayer& d) { return d.widget(std::string(kBox) + "button_buy"); }
    int item(const std::string& id) const { return static_cast<int>(p.get_player_bag_info_by_id(id).get("item_num").to_int()); }
    static std::string analytics() {
        // The analytics file is written through a queue, so reading without this wait could miss
        // the latest event.
        engine::SaveQueue::wait(TalkingData::bridge()->file_path());
        return engine::FileUtils::read_file(TalkingData::bridge()->file_path()).value_or("");
    }
    // Counters for the two dialog callbacks. They add up over all dialogs of a test unless the
    // test resets them.
    int bought = 0, top_limit = 0;
};

TEST_F(BuyItemLayerTest, TheStepperKeepsOneToTenAndTheTotalRoundsUp) {
    auto d = open("item_301");
    EXPECT_EQ(d->item_num(), 3);
    EXPECT_EQ(total_text(*d), "97");
    tap(sign(*d, "button_minus"));
    tap(sign(*d, "button_minus"));
    // The quantity is 3 at first, so two taps reach 1 and this third one must change nothing.
    tap(sign(*d, "button_minus"));
    EXPECT_EQ(d->item_num(), 1);
    EXPECT_EQ(total_text(*d), "33");
    EXPECT_FALSE(sign(*d, "button_minus")->touch_enabled());
    // Nine taps lead from 1 to 10; the remaining three meet a disabled button.
    for (int i = 0; i < 12; ++i) tap(sign(*d, "button_plus"));
    EXPECT_EQ(d->item_num(), 10);
    // The sum is rounded, not the unit price: one item costs 33, but ten cost 324 and not 330.
    EXPECT_EQ(total_text(*d), "324");
    EXPECT_FALSE(sign(*d, "button_plus")->touch_enabled());
    EXPECT_TRUE(sign(*d, "button_minus")->touch_enabled());

    struct Case { const char* item; int quantity; const char* total; };
    // The two loops below step to the wanted quantity from whichever side the dialog starts on,
    // since not all items need start at 3.
    for (const Case& c : {Case{"item_305", 1, "25"}, Case{"item_102", 1, "15"}, Case{"item_101", 3, "15"},
                          Case{"item_304", 10, "504"}, Case{"item_103", 3, "228"}}) {
        auto x = open(c.item);
        while (x->item_num() > c.quantity) tap(sign(*x, "button_minus"));
        while (x->item_num() < c.quantity) tap(sign(*x, "button_plus"));
        EXPECT_EQ(total_text(*x), c.total) << c.item;
        x->close_self();
    }
}

TEST_F(BuyItemLayerTest, ABuySpendsTheTotalFillsTheBagReportsTheOpenerAndCloses) {
    struct Case { const char* opener; const char* label; };
    for (const Case& c : {Case{"GameBackgroundLayer", "游戏内道具购买次数统计"}, Case{"ShopLayer", "商店内道具购买次数统计"},
                          Case{"ShopEnergyLayer", "体力界面各体力恢复方法购买次数统计"}}) {
        // Brings the balance to exactly 200 whatever the previous pass left, so the same 113 can
        // be checked for each opener.
        p.add_player_jewel(200 - p.get_player_jewel());
        const int before = item("item_302");
        // The length of the file before the purchase; searching from there finds only what this
        // purchase appended.
        const std::size_t seen = analytics().size();
        auto d = open("item_302", c.opener);
        tap(buy_button(*d));
        EXPECT_EQ(p.get_player_jewel(), 200 - 113);
        EXPECT_EQ(item("item_302"), before + 3);
        EXPECT_TRUE(d->is_closing());
        // A closing dialog has already left the layer stack, although its animation has not been
        // stepped.
        EXPECT_TRUE(stack().empty());
        EXPECT_NE(analytics().find(c.label, seen), std::string::npos) << c.opener;
    }
    EXPECT_EQ(bought, 3);
}

TEST_F(BuyItemLayerTest, TwoPressesInOneFrameBuyOnce) {
    p.add_player_jewel(500);
    auto d = open("item_305");
    tap(buy_button(*d));
    // No frame passes between the two taps, so the first one itself must block the second;
    // otherwise 146 jewels would go and six items arrive.
    tap(buy_button(*d));
    EXPECT_EQ(p.get_player_jewel(), 500 - 73);
    EXPECT_EQ(item("item_305"), 3);
    EXPECT_EQ(bought, 1);
}

TEST_F(BuyItemLayerTest, TooFewJewelsOpenTheJewelOfferOverTheUnchangedDialog) {
    p.add_player_jewel(20);
    auto d = open("item_301");
    // Lowers the quantity to 2, so that the check below can tell a dialog left as it was from one
    // reset to its starting 3. Two cost more than the 33 of one, so 20 jewels are too few.
    tap(sign(*d, "button_minus"));
    tap(buy_button(*d));
    EXPECT_EQ(stack(), (std::vector<std::string>{"BuyItemLayer", "SpecialGiftLayer"}));
    EXPECT_EQ(p.get_player_jewel(), 20);
    EXPECT_EQ(item("item_301"), 0);
    EXPECT_EQ(d->item_num(), 2);
    EXPECT_FALSE(d->is_closing());
    EXPECT_EQ(bought, 0);
}

TEST_F(BuyItemLayerTest, TheCapRaiseCostsByTheCapAndTheLastOneSaysTheCapIsFull) {
    struct Case { int cap; double price; int after; bool full; };
    // The price follows the current cap and each raise adds 3: from 15 it costs 90 and gives 18,
    // from 27 it costs 1440 and gives 30, where the cap is full and the second callback runs.
    for (const Case& c : {Case{15, 90, 18, false}, Case{27, 1440, 30, true}}) {
        p.set_player_max_power(c.cap);
        p.add_player_jewel(2000 - p.get_player_jewel());
        bought = top_limit = 0;
        auto d = open("item_401", "ShopLayer");
        // A cap raise is bought one at a time, so the quantity buttons are hidden.
        d->hide_minusBtn_and_plusBtn();
        tap(buy_button(*d));
        EXPECT_EQ(p.get_player_jewel(), 2000 - c.price);
        EXPECT_EQ(p.get_player_max_power(), c.after);
        const std::vector<std::string> shown = c.full ? std::vector<std::string>{"BuyItemLayer", "CommonPopupLayer", "WarningLayer"}
                                                      : std::vector<std::string>{"BuyItemLayer", "CommonPopupLayer"};
        EXPECT_EQ(stack(), shown);
        EXPECT_EQ(top_limit, c.full ? 1 : 0);
        EXPECT_EQ(bought, 1);
        tap(buy_button(*d));  // under the popup: nothing more
        EXPECT_EQ(p.get_player_max_power(), c.after);
        step_frames(20);
        // Taken by index, because in the full case a warning lies on top and the popup is then not
        // the top layer.
        auto* popup = dynamic_cast<ModalLayer*>(LayerManager::getInstance().layers()[1]);
        tap(popup->widget("node/image_dia/button_get"));
        EXPECT_TRUE(d->is_closing()) << "the popup's button closes the dialog too";
        // Long enough for the closing animations and for the warning, which nobody taps, to go by
        // itself.
        step_frames(200);
        EXPECT_TRUE(stack().empty());
    }
}

// The back key on the raise's popup ends the raise as its button does, so the dialog is not
// left open with a buy button that waits for a popup that has gone.
TEST_F(BuyItemLayerTest, TheBackKeyOnTheCapRaisePopupClosesTheDialogAsItsButtonDoes) {
    p.set_player_max_power(15);
    p.add_player_jewel(2000 - p.get_player_jewel());
    auto d = open("item_401", "ShopLayer");
    d->hide_minusBtn_and_plusBtn();
    tap(buy_button(*d));
    step_frames(20);
    // Goes to the popup as the top layer. The purchase was completed before it opened, so the cap
    // and the jewels below must be those of one raise.
    back_key();
    EXPECT_TRUE(d->is_closing());
    step_frames(200);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(p.get_player_max_power(), 18);
    EXPECT_EQ(p.get_player_jewel(), 2000 - 90);
    EXPECT_EQ(bought, 1);
}

}  // namespace

namespace {

// Adds the in-level display to the purchase fixture. LevelPlayer is shared by the whole process,
// so it is reset before and after each test.
class HudBuyTest : public BuyItemLayerTest {
protected:
    void SetUp() override {
        BuyItemLayerTest::SetUp();
        LevelPlayer::get().reset();
        LevelPlayer::get().set_newest_level(30);
        // An empty slot is what makes a tap offer the purchase.
        LevelPlayer::get().set_bag_count("item_301", 0);
        hud_ = GameBackgroundLayer::create();
        hud_->init("normal");
        scene->add_child(hud_.get(), 5);
    }
    void TearDown() override {
        // The display is released first, while the level state and the base fixture's scene still
        // exist.
        hud_ = nullptr;
        LevelPlayer::get().reset();
        BuyItemLayerTest::TearDown();
    }
    engine::Ptr<GameBackgroundLayer> hud_;
};

TEST_F(HudBuyTest, AnEmptyItemSlotOpensTheBuyDialogAndShowsWhatWasBought) {
    p.add_player_jewel(100);
    hud_->tap_slot(1);
    auto* d = dynamic_cast<BuyItemLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->item_id(), "item_301");
    EXPECT_EQ(d->item_num(), 3);
    step_frames(20);
    // Set before the purchase, so the count is there when the display refreshes after it.
    LevelPlayer::get().set_bag_count("item_301", 3);  // the stand-in bag of a run without a profile
    tap(buy_button(*d));
    // Three of this item cost 97, which leaves 3 of the 100 jewels.
    EXPECT_EQ(p.get_player_jewel(), 3);
    EXPECT_EQ(hud_->item_count(1), 3);
}

}  // namespace

namespace {

// The second event comes while the first offer is still open and must not add another; the
// comparison is with the whole stack, so a duplicate would show.
TEST_F(HudBuyTest, ARewardBagOpensTheTreasureOfferOnceALevel) {
    auto& events = engine::Director::instance().event_dispatcher();
    events.dispatch_custom(NotificationUtil::EventType::open_reward_bag_enven);
    events.dispatch_custom(NotificationUtil::EventType::open_reward_bag_enven);
    EXPECT_EQ(stack(), std::vector<std::string>{"SpecialGiftLayer"});
}

}  // namespace
