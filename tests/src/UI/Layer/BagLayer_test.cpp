/*
 * Opens the bag over a player profile and checks its grid, the tips from which an item is used,
 * and the texts for counts and remaining time. Items are added to the profile before the layer is
 * opened, and cells are then found by their place in the list of shown items. Taps open or close
 * further layers with an animation, so frames are stepped before the top layer is read.
 */
#include "UI/Layer/BagLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/ItemInfoLayer.h"
#include "core/LayerManager.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

class BagLayerTest : public testenv::RewardScreenTest {
protected:
    // The returned pointer keeps the layer alive for the test even after it has closed and left
    // the layer manager.
    engine::Ptr<BagLayer> open() {
        auto b = BagLayer::create();
        LayerManager::getInstance().add_layer_to_scene(b.get());
        step_frames(30);
        return b;
    }
    // Turns a position counted from 1 into a row counted from 0 and a cell name counted from 1,
    // four to a row: k = 6 gives row 5 / 4 = 1 and item_2.
    engine::Node* cell(BagLayer* b, int k) {
        return b->list()->item((k - 1) / 4)->child_by_name("item_" + std::to_string((k - 1) % 4 + 1));
    }
    CommonPopupLayer* top() { return dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer()); }
};

TEST_F(BagLayerTest, TheGridHoldsEveryShownItemInAtLeastFiveRows) {
    auto empty = open();
    const int shown = static_cast<int>(p.get_player_bag_info_show_vector().len());
    // Adding 3 before the division rounds up: 21 items need 24 / 4 = 6 rows, while anything up to
    // 20 keeps the minimum of five.
    EXPECT_EQ(empty->list()->item_count(), static_cast<std::size_t>(std::max(5, (shown + 3) / 4)));
    empty->close_self();
    step_frames(40);
    p.add_player_bag_info_by_id("item_102", 2);
    auto b = open();
    const int now_shown = static_cast<int>(p.get_player_bag_info_show_vector().len());
    EXPECT_EQ(now_shown, shown + 1);
    // The item just added is the last one shown, so its cell has a picture and the cell after it
    // has none.
    EXPECT_TRUE(cell(b.get(), now_shown)->find_descendant("image_item")->visible());
    EXPECT_FALSE(cell(b.get(), now_shown + 1)->find_descendant("image_item")->visible());
    // Five rows of four hold 20 items; the list takes touches for scrolling only beyond that.
    EXPECT_EQ(b->list()->touch_enabled(), now_shown > 20);
}

TEST_F(BagLayerTest, APotionIsUsedFromItsTipsAndTheLastOneClosesThem) {
    p.add_player_bag_info_by_id("item_102", 1);
    // One potion must raise this to exactly 15.
    p.set_player_power(14);
    auto b = open();
    const int k = static_cast<int>(p.get_player_bag_info_show_vector().len());
    tap(cell(b.get(), k)->find_descendant("image_item"));
    step_frames(30);
    ASSERT_NE(top(), nullptr);
    CommonPopupLayer* tips = top();
    tap(tips->get_button()->getImage());
    step_frames(30);
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(p.get_player_bag_info_by_id("item_102").get("item_num").to_int(), 0);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), b.get()) << "the last potion closes its tips";
}

TEST_F(BagLayerTest, WithFullEnergyAPotionIsKept) {
    p.add_player_bag_info_by_id("item_101", 1);
    p.set_player_power(p.get_player_max_power());
    auto b = open();
    const int k = static_cast<int>(p.get_player_bag_info_show_vector().len());
    tap(cell(b.get(), k)->find_descendant("image_item"));
    step_frames(30);
    // The press is refused with another popup on top, whose title is read next; the potion must
    // still be counted.
    tap(top()->get_button()->getImage());
    step_frames(30);
    EXPECT_EQ(top()->text_title()->string(), "体力已满");
    EXPECT_EQ(p.get_player_bag_info_by_id("item_101").get("item_num").to_int(), 1);
}

// However many digits a count has, it is read whole inside its own cell: a long one is drawn
// smaller instead of running under the next cell.
TEST_F(BagLayerTest, CountsOfEveryLengthStayWholeInsideTheirCell) {
    for (int owned : {1, 999, 12345, 123456789, 1000000000}) {
        SCOPED_TRACE(owned);
        // Adds only the difference to the count already owned, since the profile is kept between
        // passes: going from 1 to 999 adds 998.
        p.add_player_bag_info_by_id("item_102", owned - p.get_player_bag_info_by_id("item_102").get("item_num").to_int());
        auto b = open();
        const engine::Value shown = p.get_player_bag_info_show_vector();
        // The item's position is searched for by its id, because the other items in the bag decide
        // where it stands.
        int k = 1;
        while (shown.get(k).get("item_id").to_string() != "item_102") ++k;
        auto* count = dynamic_cast<engine::Text*>(cell(b.get(), k)->find_descendant("text_num"));
        EXPECT_EQ(count->string(), std::to_string(owned));
        if (owned < 1000) { EXPECT_EQ(count->label()->scale(), 1) << "a short count keeps its size"; }
        const testenv::ScreenBox box = testenv::ScreenBox::of(count);
        EXPECT_TRUE(box.inside(testenv::ScreenBox::of(cell(b.get(), k)))) << box;
        b->close_self();
        step_frames(40);
    }
}

TEST_F(BagLayerTest, AOneDayItemTellsItsTimeLeft) {
    // The first time is when the item was received and the second is now: 5400 seconds used of 24
    // hours leave 22 hours 30 minutes. Five seconds past the full day shows zero, not a negative
    // time.
    EXPECT_EQ(BagLayer::time_left_text(1000, 1000 + 5400), "剩余时间:22时30分");
    EXPECT_EQ(BagLayer::time_left_text(1000, 1000 + 86400 + 5), "剩余时间:0时0分");
}

TEST_F(BagLayerTest, TheBoosterInfoHidesTheLockedBoosters) {
    auto info = ItemInfoLayer::create();
    // The states are matched to the three panels by position, so only the first one stays visible.
    info->hide_item({"can_use", "LOCKED", "LOCKED"});
    EXPECT_TRUE(info->widget("node/image_dia/panel_item/item_1")->visible());
    EXPECT_FALSE(info->widget("node/image_dia/panel_item/item_2")->visible());
    EXPECT_FALSE(info->widget("node/image_dia/panel_item/item_3")->visible());
    EXPECT_NE(text_of(info->root(), "text_name"), "");
}

}  // namespace
