#include "UI/Widget/BagRewardWidget.h"

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "support/UiTest.h"

namespace {

class BagRewardWidgetTest : public testenv::UiTest {};

TEST_F(BagRewardWidgetTest, TheRewardAnimationBlocksTheScreenUntilItsEnd) {
    int beneath = 0;
    auto under = engine::make<engine::ImageView>();
    under->set_content_size(engine::Size(1080, 1920));
    under->set_anchor_point(engine::Vec2(0, 0));
    under->set_touch_enabled(true);
    under->set_touch_callback([&](engine::Widget*, engine::Widget::TouchEvent e) {
        if (e == engine::Widget::TouchEvent::Began) ++beneath;
    });
    scene->add_child(under.get());
    auto reward = BagRewardWidget::create();
    scene->add_child(reward.get(), 2);
    step_frames(5);
    tap(engine::Vec2(60, 60));
    EXPECT_EQ(beneath, 1);  // at rest it blocks nothing

    reward->setItemTexture("images/item/item_8.png");
    reward->setTouchEnabled(true);
    reward->runAction();
    step_frames(10);
    EXPECT_TRUE(reward->image_reward()->visible());
    tap(engine::Vec2(60, 60));
    EXPECT_EQ(beneath, 1);
    step_frames(30);
    EXPECT_FALSE(reward->isTouchable());
    tap(engine::Vec2(60, 60));
    EXPECT_EQ(beneath, 2);
    EXPECT_EQ(reward->image_reward()->file(), "images/item/item_8.png");
}

}  // namespace
