/*
 * Opens the shop on a chosen tab, buys by tapping cards, rows and cells, and lets each test settle
 * the payment as paid or failed. A tap only starts a payment: the goods arrive, and the totals
 * change, after pay_success(). The tests then compare what was ordered with what the player got,
 * and use the stack of open layers to see which popup, dialog or toast followed. Layout, lazy
 * building of the tabs and the closing of the shop are checked on the same live layer.
 */
#include "UI/Layer/ShopLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/BuyItemLayer.h"
#include "core/LayerManager.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/ScreenBox.h"
#include "support/ShopTest.h"

namespace {

// For nodes known to be Text only, since the result of the cast is used directly.
std::string text_of(const engine::Node* n) { return dynamic_cast<const engine::Text*>(n)->string(); }

class ShopLayerTest : public ShopTest {
protected:
    // Type 0 chooses no tab, which leaves all four lists unbuilt. Any other type is shown before
    // the layer joins the scene.
    engine::Ptr<ShopLayer> open(int type) {
        auto shop = ShopLayer::create();
        if (type) shop->show_goods_by_type(type);
        LayerManager::getInstance().add_layer_to_scene(shop.get());
        step_frames(20);
        return shop;
    }
    static engine::Widget* gift_card(ShopLayer& shop, int slot) {
        return shop.widget("node/image_dia/panel_gift/list/panel_" + std::to_string(slot) + "/gift_1");
    }
    // Rows count from 1 here but from 0 in the list, so row 2 is item(1). Only the gold and jewel
    // tabs have such rows.
    static engine::Node* pack_buy(ShopLayer& shop, int type, int row) {
        const char* card = type == ShopLayer::GOLD ? "gold_1" : "jewel_1";
        return shop.list_of(type)->item(row - 1)->child_by_name(card)->child_by_name(" button_buy");
    }
    // Cells count from 0 across rows of three: index 7 is row 7 / 3 = 2 and cell 7 % 3 + 1 = 2, so
    // "item_2" of the third row.
    static engine::Node* item_cell(ShopLayer& shop, int index) {
        return shop.list_of(ShopLayer::ITEM)->item(index / 3)->child_by_name("item_" + std::to_string(index % 3 + 1));
    }
};

TEST_F(ShopLayerTest, ATabIsBuiltOnItsFirstShowAndTintedWhileTheOthersAreGrey) {
    auto shop = open(0);
    // A null list is the sign that a tab has never been shown.
    for (int t = ShopLayer::GIFT; t <= ShopLayer::JEWEL; ++t) EXPECT_EQ(shop->list_of(t), nullptr);
    shop->show_goods_by_type(ShopLayer::GIFT);
    engine::ListView* gifts = shop->list_of(ShopLayer::GIFT);
    ASSERT_NE(gifts, nullptr);
    EXPECT_TRUE(gifts->visible());
    // In the order of the tab types, so index 0 is the gift tab, the only one shown in full colour
    // at this point.
    const char* tabs[] = {"button_gift", "button_item", "button_gold", "button_jewel"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shop->widget(std::string("node/image_dia/") + tabs[i])->color().r, i == 0 ? 255 : 153) << tabs[i];
    shop->show_goods_by_type(ShopLayer::JEWEL);
    // Remembered to compare by address after a trip to another tab: a rebuilt list would hold a
    // different node.
    engine::Node* first_row = shop->list_of(ShopLayer::JEWEL)->item(0);
    shop->show_goods_by_type(ShopLayer::GIFT);
    shop->show_goods_by_type(ShopLayer::JEWEL);
    EXPECT_EQ(shop->list_of(ShopLayer::JEWEL)->item(0), first_row);  // kept, not rebuilt
    EXPECT_FALSE(gifts->visible());
}

TEST_F(ShopLayerTest, TheFirstSlotSellsTheOneYuanPackUntilItIsBoughtThenTheSixYuanOne) {
    // This flag picks the pack in the first slot, so it is cleared before the shop is built.
    p.set_is_buy_fish_gift(false);
    auto shop = open(ShopLayer::GIFT);
    engine::Widget* card = gift_card(*shop, 1);
    EXPECT_EQ(text_of(card->find_descendant("text_price")), "1");
    EXPECT_EQ(text_of(card->find_descendant("text_price_0")), "15");
    EXPECT_TRUE(card->child_by_name("text_times")->visible());
    const double jewels = p.get_player_jewel();
    tap(card);
    pay_success();
    // Field "3" of the order carries the price, here 1 yuan; "10" is the name under which the pack
    // is sold.
    EXPECT_EQ(pays, std::vector<std::string>{"10"});
    EXPECT_EQ(calls_of("sns/createOrder")[0].get("3").to_number(), 1);
    EXPECT_EQ(p.get_player_jewel(), jewels + 20);  // credited at once; only the animation waits
    EXPECT_EQ(p.get_player_bag_info_by_id("item_301").get("item_num").to_int(), 1);
    EXPECT_EQ(p.get_player_bag_info_by_id("item_101").get("item_num").to_int(), 3);
    EXPECT_TRUE(p.get_is_buy_fish_gift());
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopLayer", "CommonPopupLayer"}));
    // The card held since the start is read again, so the shop must change it in place after a
    // purchase and not replace it.
    step_frames(2);
    EXPECT_EQ(text_of(card->find_descendant("text_price")), "6");
    EXPECT_EQ(text_of(card->find_descendant("text_price_0")), "18");
    EXPECT_FALSE(card->child_by_name("text_times")->visible());
    // A new sign-in must neither lose the 20 jewels nor credit them a second time.
    sign_in_again();
    EXPECT_EQ(Player::getInstance().get_player_jewel(), jewels + 20);
}

TEST_F(ShopLayerTest, AFailedPaymentGrantsNothingAndLeavesTheShopOnItsTab) {
    auto shop = open(ShopLayer::JEWEL);
    const double jewels = p.get_player_jewel();
    tap(pack_buy(*shop, ShopLayer::JEWEL, 1));
    // The failure is reported in a popup above the shop; the tab underneath stays as it was.
    pay_failure();
    EXPECT_EQ(p.get_player_jewel(), jewels);
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopLayer", "CommonPopupLayer"}));
    EXPECT_EQ(shop->shown_type(), ShopLayer::JEWEL);
}

TEST_F(ShopLayerTest, EachPackRowSellsItsAmountUnderItsSaleName) {
    // index is the sale name the payment is asked for. It is not the row number: row 2 of the gold
    // tab sells as "5".
    struct Case { int type, row; const char* index; double price; double gold, jewels; };
    for (const Case& c : {Case{ShopLayer::JEWEL, 1, "1", 6, 0, 60}, Case{ShopLayer::JEWEL, 3, "3", 30, 0, 300},
                          Case{ShopLayer::GOLD, 2, "5", 18, 45000, 0}}) {
        // The list of payments is emptied for each case, but the orders keep adding up, so the
        // price is taken from the last one.
        pays.clear();
        auto shop = open(c.type);
        const double gold = p.get_player_gold(), jewels = p.get_player_jewel();
        tap(pack_buy(*shop, c.type, c.row));
        pay_success();
        EXPECT_EQ(pays, std::vector<std::string>{c.index});
        EXPECT_EQ(calls_of("sns/createOrder").back().get("3").to_number(), c.price);
        EXPECT_EQ(p.get_player_gold(), gold + c.gold);
        EXPECT_EQ(p.get_player_jewel(), jewels + c.jewels);
        // The closing animation has to finish before the next case opens a shop of its own.
        shop->close_self();
        step_frames(20);
    }
}

TEST_F(ShopLayerTest, TwoTapsInOneFrameAndTheBackKeyDuringThePaymentMakeOnePurchase) {
    int closed = 0;
    auto shop = open(ShopLayer::JEWEL);
    shop->set_close_callback([&] { ++closed; });
    const double jewels = p.get_player_jewel();
    engine::Node* buy = pack_buy(*shop, ShopLayer::JEWEL, 2);
    // No frame passes between the two taps, so the second must be turned away at once and not a
    // frame later.
    tap(buy);
    tap(buy);
    // Pressed while the payment is still unanswered. The shop must ignore it, and it is still the
    // only open layer once the 180 jewels are in.
    back_key();
    pay_success();
    EXPECT_EQ(orders(), 1u);
    EXPECT_EQ(p.get_player_jewel(), jewels + 180);
    EXPECT_EQ(stack(), std::vector<std::string>{"ShopLayer"});
    // The second press falls into the closing animation and must not close the shop, or call back,
    // again.
    back_key();
    back_key();
    EXPECT_EQ(closed, 0);
    step_frames(20);
    EXPECT_EQ(closed, 1);  // at the end of the closing animation, once
    EXPECT_TRUE(stack().empty());
}

TEST_F(ShopLayerTest, TheItemTabListsTheShownItemsAndPricesTheCapRaiseByTheCap) {
    struct Case { int cap; const char* price; bool raise_shown; };
    // The raise gets dearer with the cap: 90 at 15, 1440 at 27. At 30 its cell is hidden, so the
    // price in that case is never compared.
    for (const Case& c : {Case{15, "90", true}, Case{27, "1440", true}, Case{30, "90", false}}) {
        p.set_player_max_power(c.cap);
        auto shop = open(ShopLayer::ITEM);
        // Three rows of three make nine cells for eight items, which leaves the last cell empty.
        EXPECT_EQ(shop->list_of(ShopLayer::ITEM)->item_count(), 3u);
        EXPECT_FALSE(item_cell(*shop, 8)->visible());  // the ninth cell
        // Both prices are shown, the full 108 and the sale price: nine tenths of 108 is 97.2,
        // shown as 97.
        engine::Node* hammer = item_cell(*shop, 2);
        EXPECT_EQ(text_of(hammer->find_descendant("text_num")), "x3");
        EXPECT_EQ(text_of(hammer->child_by_name("image_jewel")->child_by_name("text_price")), "108");
        EXPECT_EQ(text_of(hammer->child_by_name("sale_price")->child_by_name("text_price")), "97");
        EXPECT_EQ(text_of(hammer->find_descendant("text_sale_num")), "9");
        engine::Node* raise = item_cell(*shop, 7);
        EXPECT_EQ(raise->visible(), c.raise_shown) << c.cap;
        if (c.raise_shown) {
            EXPECT_EQ(text_of(raise->child_by_name("image_jewel")->child_by_name("text_price")), c.price);
        }
        shop->close_self();
        step_frames(20);
    }
}

TEST_F(ShopLayerTest, AnItemCellOpensTheBuyDialogAndTheLastRaiseHidesItsCell) {
    // One raise away from the limit of 30, with enough jewels for its price of 1440.
    p.set_player_max_power(27);
    p.add_player_jewel(2000);
    auto shop = open(ShopLayer::ITEM);
    tap(item_cell(*shop, 7));
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopLayer", "BuyItemLayer"}));
    auto* dialog = dynamic_cast<BuyItemLayer*>(LayerManager::getInstance().get_top_layer());
    // Gives the buy dialog time to open before its button is tapped.
    step_frames(20);
    tap(dialog->widget("node/image_dia/image_item_dia/button_buy"));
    EXPECT_EQ(p.get_player_max_power(), 30);
    // The shop was open below the dialog all along, so its cell has to follow the new cap without
    // the tab being shown again.
    EXPECT_FALSE(item_cell(*shop, 7)->visible());
}

TEST_F(ShopLayerTest, AJewelPricedPackShortOfJewelsShowsTheToastAndTheJewelTab) {
    auto shop = open(ShopLayer::GIFT);
    // Called directly, in place of tapping a pack the player cannot pay for. One call must do
    // both: change the tab and raise the toast.
    shop->switch_shop_type("jewel");
    EXPECT_EQ(shop->shown_type(), ShopLayer::JEWEL);
    EXPECT_EQ(stack(), (std::vector<std::string>{"ShopLayer", "WarningLayer"}));
}

// The close button stands clear of the tabs: a finger on either corner reaches the one it sees.
TEST_F(ShopLayerTest, TheCloseButtonStandsClearOfTheTabs) {
    auto shop = open(ShopLayer::GIFT);
    // Boxes are compared as they stand on the screen, so the result holds whatever parent or scale
    // each button has.
    const auto close = testenv::ScreenBox::of(shop->widget("node/image_dia/button_close"));
    for (const char* tab : {"button_gift", "button_item", "button_gold", "button_jewel"}) {
        const auto t = testenv::ScreenBox::of(shop->widget(std::string("node/image_dia/") + tab));
        EXPECT_FALSE(close.overlaps(t)) << "the close button " << close << " stands on " << tab << " " << t;
    }
}

}  // namespace
