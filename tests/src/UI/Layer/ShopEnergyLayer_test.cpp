/*
 * Drives the energy dialog by taps and checks what each tap takes from the player and gives back:
 * jewels, potions, energy and the energy cap. Every test puts the player into a known state before
 * open(), then compares the dialog's texts, the player's totals and the stack of open layers. The
 * stack is listed from the bottom up, so it also shows which popup, shop or toast a refused or
 * finished purchase brought up. Player and key-value store are shared by the whole process, which
 * is why balances are set by difference and flags are put back.
 */
#include "UI/Layer/ShopEnergyLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/BuyItemLayer.h"
#include "core/LayerManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "support/ScreenBox.h"
#include "support/ShopTest.h"

namespace {

constexpr const char* kP1 = "node/image_dia/panel_1/";

class ShopEnergyLayerTest : public ShopTest {
protected:
    // The frames let the opening animation finish before anything is tapped. The returned pointer
    // keeps the dialog alive, so a test can still question it after it has begun to close.
    engine::Ptr<ShopEnergyLayer> open() {
        auto e = ShopEnergyLayer::create();
        LayerManager::getInstance().add_layer_to_scene(e.get());
        step_frames(20);
        return e;
    }
    static std::string text(ShopEnergyLayer& e, const std::string& path) { return e.widget_as<engine::Text>(path)->string(); }
    static engine::Widget* refill(ShopEnergyLayer& e) { return e.widget(std::string(kP1) + "button_buy"); }
    static engine::Widget* potion(ShopEnergyLayer& e, int i) {
        return e.widget("node/image_dia/panel_2/button_use_item_" + std::to_string(i));
    }
    // An item the bag does not hold counts as 0, which the potion test relies on for item_101.
    int count(const std::string& id) const { return static_cast<int>(p.get_player_bag_info_by_id(id).get("item_num").to_int()); }
};

TEST_F(ShopEnergyLayerTest, ARefillFillsTheEnergyForFiveJewelsAPointAndThenShowsItFull) {
    p.set_player_power(10);
    // Adding the difference brings the balance to exactly 30, whatever it was before.
    p.add_player_jewel(30 - p.get_player_jewel());
    auto e = open();
    // Five points are missing from 10 of 15, at 5 jewels each: 25. That leaves 30 - 25 = 5 jewels
    // after the tap.
    EXPECT_EQ(text(*e, std::string(kP1) + "button_buy/ panel_energy_buy/text_price"), "25");
    EXPECT_EQ(text(*e, std::string(kP1) + "image_num_dia/text_energy"), "10/15");
    EXPECT_GT(refill(*e)->running_action_count(), 0u);
    tap(refill(*e));
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(p.get_player_jewel(), 5);
    EXPECT_EQ(text(*e, std::string(kP1) + "text_time"), "体力已满");
    EXPECT_TRUE(e->widget(std::string(kP1) + "button_buy/panel_energy_full")->visible());
    EXPECT_EQ(refill(*e)->running_action_count(), 0u);  // the pulse ends
    tap(refill(*e));  // at full energy the button closes the dialog
    EXPECT_TRUE(e->is_closing());
    EXPECT_TRUE(stack().empty());
}

TEST_F(ShopEnergyLayerTest, TooFewJewelsForARefillOpenTheShopsJewelTabWithTheToast) {
    // Ten points short of the cap of 15 would cost 50 jewels, and the test's player has none.
    p.set_player_power(5);
    auto e = open();
    tap(refill(*e));
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopEnergyLayer", "ShopLayer", "WarningLayer"}));
    EXPECT_EQ(p.get_player_power(), 5);
}

TEST_F(ShopEnergyLayerTest, APotionOwnedIsDrunkUpToTheCapAndOneBoughtIsDrunkAtOnce) {
    // With one point of room, the potion may add no more than that, yet a whole potion is used up:
    // the stock goes from 2 to 1.
    p.set_player_power(14);
    p.add_player_bag_info_by_id("item_102", 2);
    // This is the whole balance, as the player starts with no jewels; the potion bought below
    // costs 5 and leaves 95.
    p.add_player_jewel(100);
    auto e = open();
    tap(potion(*e, 2));
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(count("item_102"), 1);
    tap(potion(*e, 1));  // full now: the popup, nothing drunk
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopEnergyLayer", "CommonPopupLayer"}));
    EXPECT_EQ(count("item_101"), 0);
    // The popup lies on top of the dialog and has to be closed before the next potion can be
    // tapped.
    back_key();
    step_frames(20);
    // Leaves room below the cap, so the single point of item_101 shows in full: 12 becomes 13.
    p.set_player_power(12);
    tap(potion(*e, 1));  // none owned: the buy dialog, without stepper
    auto* buy = dynamic_cast<BuyItemLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->widget("node/image_dia/image_item_dia/image_sign_dia/button_minus")->visible());
    step_frames(20);
    tap(buy->widget("node/image_dia/image_item_dia/button_buy"));
    EXPECT_EQ(p.get_player_power(), 13);
    // The bought potion does not stay in the bag: it is drunk as part of the purchase.
    EXPECT_EQ(count("item_101"), 0);
    EXPECT_EQ(p.get_player_jewel(), 95);
}

// A potion's stock is read whole on its badge at any size the bag holds.
TEST_F(ShopEnergyLayerTest, PotionCountsOfEveryLengthStayInsideTheirBadge) {
    for (int owned : {1, 99, 12345, 1000000000}) {
        SCOPED_TRACE(owned);
        // Adds only what is missing from the last round's stock, for instance 98 to get from 1 to
        // 99.
        for (const char* id : {"item_101", "item_102", "item_103"}) p.add_player_bag_info_by_id(id, owned - count(id));
        auto e = open();
        for (int i = 1; i <= 3; ++i) {
            const std::string mark = "node/image_dia/panel_2/button_use_item+" + std::to_string(i) + "/image_mark";
            auto* num = e->widget_as<engine::Text>(mark + "/text_num");
            EXPECT_EQ(num->string(), std::to_string(owned));
            // Only longer numbers may be shrunk to fit the badge; a single digit must keep scale
            // 1.
            if (owned < 10) { EXPECT_EQ(num->label()->scale(), 1) << "a short count keeps its size"; }
            const testenv::ScreenBox box = testenv::ScreenBox::of(num);
            EXPECT_TRUE(box.inside(testenv::ScreenBox::of(e->widget(mark)))) << i << " " << box;
        }
        // Removes this round's dialog, so the next stock is read from a newly built one.
        LayerManager::getInstance().clear_layer();
    }
}

// Each potion's beat plays on the dialog's own timeline; the dialog stays in sight after it.
TEST_F(ShopEnergyLayerTest, APotionsBeatLeavesTheShopInSight) {
    for (int i = 1; i <= 3; ++i) {
        // Low energy and one owned potion make the tap drink at once; at the cap it would open the
        // popup, and with none owned the buy dialog.
        p.set_player_power(1);
        p.add_player_bag_info_by_id("item_10" + std::to_string(i), 1);
        auto e = open();
        tap(potion(*e, i));
        // Long enough for the beat to run out, so the checks see the state it leaves behind: fully
        // opaque and at normal size.
        step_frames(60);
        engine::Node* dia = e->widget("node/image_dia");
        EXPECT_EQ(dia->opacity(), 255) << i;
        EXPECT_DOUBLE_EQ(dia->scale_x(), 1.0) << i;
        back_key();
        step_frames(30);
    }
}

TEST_F(ShopEnergyLayerTest, TheCapRaiseBoxShowsTheCapAndGoesAtTheTopLimit) {
    // One step of 3 below the top limit: 27 becomes 30. That step costs 1440, so 1500 jewels leave
    // 60.
    p.set_player_max_power(27);
    p.add_player_jewel(1500);
    auto e = open();
    const std::string box = "node/image_dia/panel_3/image_dia_2/";
    EXPECT_EQ(text(*e, box + "button_buy_rmb/text_price"), "1440");
    EXPECT_EQ(text(*e, box + "image_num_dia_15/text_15"), "27");
    EXPECT_EQ(text(*e, box + "image_num_dia_18/text_18"), "30");
    tap(e->widget(box + "button_buy_rmb"));
    EXPECT_EQ(p.get_player_max_power(), 30);
    EXPECT_EQ(p.get_player_jewel(), 60);
    // At 30 there is nothing more to sell, so the box gives way to the text about the maximum
    // while the dialog stays open.
    EXPECT_FALSE(e->widget("node/image_dia/panel_3/image_dia_2")->visible());
    EXPECT_TRUE(e->widget("node/image_dia/panel_3/text_energy_max")->visible());
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopEnergyLayer", "CommonPopupLayer", "WarningLayer"}));
}

TEST_F(ShopEnergyLayerTest, UnlimitedEnergyShowsTheInfinitySignAndKeepsTheCountdown) {
    // Set before open(), so the dialog is built with unlimited energy already on. The flag is
    // turned off again at the end, or later tests would run with it.
    engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", true);
    // 3600 seconds read as "01:00:00".
    p.set_player_left_cover_time(3600);
    auto e = open();
    EXPECT_FALSE(e->widget(std::string(kP1) + "image_num_dia/text_energy")->visible());
    EXPECT_TRUE(e->widget(std::string(kP1) + "image_num_dia/image_infinity")->visible());
    EXPECT_EQ(text(*e, std::string(kP1) + "text_time"), "01:00:00");
    EXPECT_TRUE(e->widget(std::string(kP1) + "button_buy/panel_energy_full")->visible());
    engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", false);
}

}  // namespace
