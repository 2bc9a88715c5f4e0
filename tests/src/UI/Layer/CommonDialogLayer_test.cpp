/*
 * Checks the item bubble: how amounts are shortened, which panel is shown for a list, how the two
 * sides differ and how a touch dismisses it. Creating a bubble already puts it on the layer stack;
 * show_on_left or show_on_right then fills and places it.
 */
#include "UI/Layer/CommonDialogLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

namespace {

class CommonDialogTest : public testenv::UiTest {};

TEST(CommonDialogAmounts, ThousandsAboveOneThousand) {
    // The limit is exclusive, so 1000 is written out and 1001 becomes x1k. Thousands are cut and
    // not rounded: 1999 gives x1k and 2500 gives x2k.
    const std::pair<long, const char*> cases[] = {{1, "x1"}, {999, "x999"}, {1000, "x1000"}, {1001, "x1k"},
                                                  {1999, "x1k"}, {2500, "x2k"}, {20000, "x20k"}};
    for (auto [amount, text] : cases) EXPECT_EQ(CommonDialogLayer::amount_text(amount), text) << amount;
}

TEST_F(CommonDialogTest, ThreeEntriesFillTheThirdPanel) {
    auto bubble = CommonDialogLayer::create();
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), bubble.get());
    bubble->show_on_left({{"item_02", 1500}, {"item_03", 20}, {"item_101", 2}});
    // The panel number equals the number of entries, so three entries show panel 3 and hide the
    // rest.
    for (int n = 1; n <= CommonDialogLayer::kPanels; ++n) EXPECT_EQ(bubble->panel(n)->visible(), n == 3) << n;
    engine::Node* panel = bubble->panel(3);
    const char* pictures[] = {"images/item/item_8.png", "images/item/item_9.png", nullptr};
    const char* amounts[] = {"x1k", "x20", "x2"};
    for (int k = 1; k <= 3; ++k) {
        // Item names count from 1 and the arrays from 0, hence k - 1 below.
        auto* item = dynamic_cast<engine::ImageView*>(panel->child_by_name("item_" + std::to_string(k)));
        ASSERT_NE(item, nullptr);
        // A null picture means the expected file comes from item_picture, which is checked further
        // down to be non-empty.
        if (pictures[k - 1]) EXPECT_EQ(item->file(), pictures[k - 1]);
        else EXPECT_EQ(item->file(), CommonDialogLayer::item_picture("item_101"));
        EXPECT_EQ(dynamic_cast<engine::Text*>(item->child_by_name("text_num"))->string(), amounts[k - 1]);
    }
    EXPECT_FALSE(CommonDialogLayer::item_picture("item_101").empty());
    EXPECT_DOUBLE_EQ(bubble->root()->scale(), 1.0);
    EXPECT_EQ(bubble->root()->position(), engine::Vec2(-150, 120));
}

TEST_F(CommonDialogTest, OnTheRightTheBubbleIsMirroredAndSmaller) {
    auto bubble = CommonDialogLayer::create();
    bubble->show_on_right({{"item_02", 10}});
    // A negative horizontal scale flips the box, while the root carries the smaller size.
    EXPECT_LT(bubble->box_des()->scale_x(), 0);
    EXPECT_DOUBLE_EQ(bubble->root()->scale(), 0.68);
    EXPECT_TRUE(bubble->panel(1)->visible());
}

TEST_F(CommonDialogTest, TheFirstTouchAnywhereClosesItAndGoesOnBeneath) {
    add_ground();
    auto bubble = CommonDialogLayer::create();
    bubble->show_on_left({{"item_02", 10}});
    step_frames(15);
    tap(engine::Vec2(40, 40));
    EXPECT_TRUE(bubble->is_closing());
    EXPECT_EQ(ground_touches, 1);
    // The stack entry goes at once, but the node stays in the scene until its closing frames have
    // run.
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
    step_frames(20);
    EXPECT_EQ(bubble->parent(), nullptr);
}

TEST_F(CommonDialogTest, AListWithoutAPanelShowsNone) {
    auto bubble = CommonDialogLayer::create();
    // An empty list matches no panel number, so all panels stay hidden and the problem is logged.
    bubble->show_on_left({});
    for (int n = 1; n <= CommonDialogLayer::kPanels; ++n) EXPECT_FALSE(bubble->panel(n)->visible());
    EXPECT_TRUE(logged("cannot be shown"));
}

}  // namespace
