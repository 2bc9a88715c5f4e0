/*
 * Loads the reward layout, parks its timeline on the rest frames and gates touches through one
 * flag, is_touchable_. The touch listener reads the flag on each new touch, and the frame event
 * near the animation's end clears it. runAction() does not set it, so setTouchEnabled(true) has to
 * come first.
 */
#include "UI/Widget/BagRewardWidget.h"

#include <stdexcept>

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

BagRewardWidget::BagRewardWidget() {
    auto layout = engine::LayoutReader::load("bag_get_reward.csb");
    root_ = layout.root;
    timeline_ = layout.timeline;
    add_child(root_.get(), 2);
    root_->set_content_size(engine::Director::instance().visible_size());
    engine::Widget::update_layout(root_.get());
    auto* node = root_->child_by_name("node");
    image_reward_ = node ? dynamic_cast<engine::ImageView*>(node->child_by_name("image_reward")) : nullptr;
    // Failing here lets setItemTexture() use image_reward_ without a check.
    if (!image_reward_) throw std::runtime_error("layout bag_get_reward.csb has no image \"node/image_reward\"");
    timeline_->set_frame_event_callback([this](const std::string& name, int) {
        if (name == "bag_get_reward_end") is_touchable_ = false;
    });
    timeline_->goto_frame_and_pause(kRestFrom);
    timeline_->play_range(kRestFrom, kRestTo, false);

    engine::TouchListener l;
    // Swallowing applies to touches that on_began accepts; with the flag off they go on to
    // whatever lies below.
    l.swallow = true;
    l.on_began = [this](const engine::Touch&) { return is_touchable_; };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

void BagRewardWidget::setItemTexture(const std::string& path) { image_reward_->load_texture(path, true); }

void BagRewardWidget::runAction() { timeline_->play("bag_get_reward", false); }
