/*
 * Reads item rows through the Bag_Data singleton and compares them with the values the player
 * model and the screens depend on. Lookups return rows of the shared catalogue, so the tests also
 * check that a lookup leaves that catalogue unchanged.
 */
#include "core/Bag_Data.h"

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using BagDataTest = testenv::EngineTest;

TEST_F(BagDataTest, UnknownItemYieldsNothingAndLeavesTheCatalogueAsItWas) {
    Bag_Data& bag = Bag_Data::getInstance();
    // JSON text taken before and after shows any row that a failed lookup might add.
    std::string before = engine::to_json(bag.get_bag_info_vector());
    EXPECT_TRUE(bag.get_bag_info_by_id("item_999").is_nil());
    EXPECT_EQ(engine::to_json(bag.get_bag_info_vector()), before);
}

TEST_F(BagDataTest, RowsReadByThePlayerModelAndScreens) {
    Bag_Data& bag = Bag_Data::getInstance();
    EXPECT_EQ(bag.get_bag_info_by_id("item_101"), bag.get_bag_info_by_id("item_101"));
    // In these cases item_301 to item_304 share their skill with item_501 to item_504, the
    // time-limited forms; item_305 has no such partner here.
    struct Case {
        const char* item;
        bool limited;
        const char* skill;
    } cases[] = {{"item_301", false, "HammerSkill"}, {"item_501", true, "HammerSkill"},
                 {"item_302", false, "BombSkill"},   {"item_502", true, "BombSkill"},
                 {"item_303", false, "CandySkill"},  {"item_503", true, "CandySkill"},
                 {"item_304", false, "LineSkill"},   {"item_504", true, "LineSkill"},
                 {"item_305", false, "MoveSkill"},   {"item_101", false, ""},
                 {"item_104", false, ""}};
    for (auto c : cases) {
        Value row = bag.get_bag_info_by_id(c.item);
        ASSERT_TRUE(row.is_table()) << c.item;
        EXPECT_EQ(row["is_limited_time"].truthy(), c.limited) << c.item;
        EXPECT_EQ(row["skill_name"].to_string(), c.skill) << c.item;
    }
    // Only the potions can be used, each adding energy per unit.
    int usable = 0;
    // truthy() gives a bool, so the sum counts the rows whose flag is set.
    for (const Value& row : bag.get_bag_info_vector().as_table().sequence()) usable += row["can_use"].truthy();
    EXPECT_EQ(usable, 3);
    // add_item is a list of pairs of id and amount: item_102 gives 3 of item_01.
    Value potion = bag.get_bag_info_by_id("item_102")["add_item"];
    EXPECT_TRUE(potion.deep_equals(Value::list({Value::list({"item_01", 3})})));
    EXPECT_EQ(bag.get_bag_info_by_id("item_101")["res_key"].as_string(), "images/shop/energy_1.png");
    EXPECT_EQ(bag.get_bag_info_by_id("item_202")["description"].as_string(),
              "游戏开始时，随机将棋盘内的\n一个糖果变成炸弹糖果");
}

}  // namespace
