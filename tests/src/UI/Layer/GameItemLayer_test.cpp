/*
 * Checks the item offered after repeated failures: first the pure choice of offer, then the
 * dialog's life from opening to its single callback. The second test writes failures, bag and gold
 * into the shared player before it creates the dialog, and reads them back after the close.
 */
#include "UI/Layer/GameItemLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"

namespace {

class GameItemLayerTest : public testenv::ResultScreenTest {
protected:
    int bag(const std::string& item) { return p.get_player_bag_info_by_id(item).get("item_num").to_int(); }
};

TEST_F(GameItemLayerTest, TheOfferKindFollowsTheUnlockedItemsTheFailuresAndTheGold) {
    // A null kind means that no offer is made. With three failures and 30000 gold, three unlocked
    // items give "flash" and two give "step"; two unlocked with 9000 still give "boom", while 8999
    // gives nothing. Two failures are too few whatever the gold.
    struct Case { int unlocked, fails; double gold; const char* kind; };
    for (const Case& c : {Case{3, 3, 12000, "step"}, Case{1, 3, 9500, nullptr}, Case{3, 3, 30000, "flash"},
                          Case{2, 3, 30000, "step"}, Case{2, 3, 9000, "boom"}, Case{3, 2, 30000, nullptr},
                          Case{0, 5, 30000, nullptr}, Case{3, 3, 8999, nullptr}, Case{3, 4, 22000, "flash"}}) {
        const auto kind = GameItemLayer::offer_kind(c.unlocked, c.fails, c.gold);
        EXPECT_EQ(kind.value_or("none"), c.kind ? c.kind : "none") << c.unlocked << " unlocked, " << c.fails << " fails, " << c.gold;
    }
}

// Buying, using and closing: exactly one callback, the failure count starts again either way.
TEST_F(GameItemLayerTest, OneCallbackRunsAndTheOfferComesBackOnlyAfterThreeMoreFailures) {
    // Buying takes 2000 of 12000 gold wrong or right only by the price, so the table fixes it:
    // 12000 falls to 2000, a price of 10000. The bag stays at 0, as the bought item is used at
    // once. An owned item goes first: the bag falls from 2 to 1 and the gold is untouched.
    struct Case { const char* how; int owned; double gold; int buys, closes; double gold_after; int bag_after; };
    for (const Case& c : {Case{"bought", 0, 12000, 1, 0, 2000, 0}, Case{"used", 2, 12000, 1, 0, 12000, 1},
                          Case{"closed", 0, 12000, 0, 1, 12000, 0}, Case{"back key", 0, 12000, 0, 1, 12000, 0}}) {
        SCOPED_TRACE(c.how);
        p.set_player_current_level(7);
        p.set_player_mission_fail_times("mission_007", 3);
        // The call adds to the stock, so the difference is passed: with 1 in the bag and 2 wanted
        // it adds 1.
        p.add_player_bag_info_by_id("item_201", c.owned - bag("item_201"));
        p.set_player_gold(c.gold);
        int buys = 0, closes = 0;
        auto offer = GameItemLayer::create("step");
        offer->set_buy_callback([&] { ++buys; });
        offer->set_close_callback([&] { ++closes; });
        LayerManager::getInstance().add_layer_to_scene(offer.get());
        EXPECT_EQ(p.get_player_mission_fail_times("mission_007"), 0) << "opening starts the count again";
        EXPECT_EQ(offer->widget_as<engine::Text>("node/image_dia/button_buy/text_price")->string(), c.owned ? "使用" : "购买");
        if (c.buys) offer->press_buy();
        else if (std::string(c.how) == "back key") back_key();
        else offer->close_self();
        // The offer is already decided here. These three further attempts arrive before it has
        // left the screen and must neither run a callback nor charge again.
        back_key();
        offer->press_buy();
        offer->close_self();
        step_frames(60);
        EXPECT_EQ(buys, c.buys);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(p.get_player_gold(), c.gold_after);
        EXPECT_EQ(bag("item_201"), c.bag_after);
        EXPECT_FALSE(LayerManager::getInstance().contains(offer.get()));
        EXPECT_EQ(offer->parent(), nullptr);
    }
}

}  // namespace
