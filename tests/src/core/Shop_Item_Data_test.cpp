/*
 * Checks the shop table: the price of a number of items, which items have a row, and the icon path
 * of a currency. An item without a row has a nil info Value and no price, so callers must test the
 * optional before using it.
 */
#include "core/Shop_Item_Data.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

using ShopItemDataTest = testenv::EngineTest;

TEST_F(ShopItemDataTest, PriceIsTheWholeNumberCeilingOfTheUnitShare) {
    Shop_Item_Data& shop = Shop_Item_Data::getInstance();
    // Rounding up happens once, on the total and not per unit. One item_301 costs 33, yet three
    // cost 97 instead of 99 and ten cost 324 instead of 330.
    struct Case {
        const char* item;
        int count;
        int64_t price;
    } cases[] = {{"item_301", 10, 324}, {"item_301", 1, 33},  {"item_301", 3, 97},   {"item_301", 2, 65},
                 {"item_102", 10, 150}, {"item_102", 1, 15},  {"item_101", 4, 20},   {"item_304", 1, 51},
                 {"item_401", 1, 60},   {"item_201", 1, 4000}, {"item_305", 10, 244}};
    for (auto c : cases) EXPECT_EQ(shop.get_item_price(c.item, c.count), c.price) << c.item << " x" << c.count;
}

TEST_F(ShopItemDataTest, OnlyTheTwelveSoldItemsHaveRows) {
    Shop_Item_Data& shop = Shop_Item_Data::getInstance();
    EXPECT_EQ(shop.get_shop_item_info_vector().len(), 12);
    for (const char* item : {"item_02", "item_104", "item_501"}) {
        EXPECT_TRUE(shop.get_shop_item_info_by_id(item).is_nil()) << item;
        EXPECT_EQ(shop.get_item_price(item, 1), std::nullopt) << item;
    }
}

TEST_F(ShopItemDataTest, CurrencyIcons) {
    Shop_Item_Data& shop = Shop_Item_Data::getInstance();
    // A currency without an icon gives an empty optional, not an empty path.
    const std::pair<const char*, std::optional<std::string>> cases[] = {{"gold", "images/shop/gold.png"},
                                                                        {"jewel", "images/shop/jewel.png"},
                                                                        {"rmb", "images/shop/rmb.png"},
                                                                        {"energy", std::nullopt}};
    for (const auto& [currency, icon] : cases) EXPECT_EQ(shop.get_res_by_currency(currency), icon) << currency;
}

}  // namespace
