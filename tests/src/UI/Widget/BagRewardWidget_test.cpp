/*
 * Checks that a reward widget lets touches through to the ground at rest, holds them back while
 * its animation runs, and lets them through again afterwards.
 */
#include "UI/Widget/BagRewardWidget.h"

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "support/UiTest.h"

namespace {

class BagRewardWidgetTest : public testenv::UiTest {};

TEST_F(BagRewardWidgetTest, TheRewardAnimationBlocksTheScreenUntilItsEnd) {
    add_ground();
    auto reward = BagRewardWidget::create();
    scene->add_child(reward.get(), 2);
    step_frames(5);
    tap(engine::Vec2(60, 60));
    EXPECT_EQ(ground_touches, 1);  // at rest it blocks nothing

    reward->setItemTexture("images/item/item_8.png");
    reward->setTouchEnabled(true);
    reward->runAction();
    step_frames(10);
    EXPECT_TRUE(reward->image_reward()->visible());
    tap(engine::Vec2(60, 60));
    // The count stays at 1: this tap came during the animation and was held back.
    EXPECT_EQ(ground_touches, 1);
    step_frames(30);
    EXPECT_FALSE(reward->isTouchable());
    tap(engine::Vec2(60, 60));
    EXPECT_EQ(ground_touches, 2);
    EXPECT_EQ(reward->image_reward()->file(), "images/item/item_8.png");
}

}  // namespace
