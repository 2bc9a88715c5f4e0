/*
 * Offers a share and pays a reward item for it, with the visible badge on the share button as the
 * record that the reward is still due. A press opens a ShareLayer carrying two callbacks, one to
 * make the picture and one that leads back to share_success_callback. Closing runs the owner's
 * callback first, and the layer is removed once its closing animation reports its end.
 */
#include "UI/Layer/LuckyMoveLayer.h"

#include "UI/Layer/ShareLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/RewardGrant.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/UIHelpers.h"

namespace {
constexpr const char* kShare = "node/image_dia/button_share";
constexpr const char* kBadge = "node/image_dia/button_share/image_share_reward";
}  // namespace

// The layout's animations are the item dialog's; its own frame events end them.
LuckyMoveLayer::LuckyMoveLayer() : ModalLayer("LuckyMoveLayer", "luckymove.csb", "item_info") {
    move_cycle_action(widget(kShare));
    share_ = wrap_button(kShare, "Click1_Audio", [this] { share(); });
    // An unset login platform counts as 0, and both hide the button.
    if (AppGlobals::instance().login_platform().value_or(0) == 0) widget(kShare)->set_visible(false);
    close_ = wrap_close_button("node/image_dia/button_close");
}

void LuckyMoveLayer::share() {
    auto dialog = ShareLayer::create(kShareType);
    // A raw pointer, since an owning one held in the dialog's own callback would keep the dialog
    // alive through itself.
    engine::Node* asking = dialog.get();  // the picture's save is timed by the dialog that asked
    dialog->set_create_share_pic_callback([asking] { global_create_share_pic(asking, "share_picture_4", "LUCKYMOVE.jpg"); });
    // An owning reference: this layer lives as long as the listener does, so a late share result
    // still finds it.
    engine::Ptr<LuckyMoveLayer> self(this);
    dialog->add_share_callback_listener([self] { self->share_success_callback(); });
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
}

void LuckyMoveLayer::share_success_callback() {
    engine::Widget* badge = widget(kBadge);
    if (!badge->visible()) return;
    // Hidden before the grant, so a repeated share returns at the check above.
    badge->set_visible(false);
    Player::getInstance().add_player_bag_info_by_id(kRewardItem, 1);
    reward_ = BagRewardWidget::create();
    add_child(reward_.get(), kRewardZOrder);
    RewardGrant::show_item(kRewardItem, reward_.get(), nullptr);
}

void LuckyMoveLayer::before_close() {
    if (close_callback_) close_callback_();
}

void LuckyMoveLayer::on_frame_event(const std::string& name) {
    if (name == "luckymove_out_end") remove_self();
}
