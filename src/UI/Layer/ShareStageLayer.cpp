/*
 * Shows one of two brag panels and turns a successful share into a reward. The constructor picks
 * the panel, open_share() hands the chooser a picture maker and a success callback, and that
 * callback pays through SocialGrant. The visible reward badge doubles as the "not yet paid" flag:
 * it is hidden before the grant, so a second success on the same screen pays nothing.
 */
#include "UI/Layer/ShareStageLayer.h"

#include "UI/Layer/ShareLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/SocialGrant.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
// All that differs between the two panels. The badge text is separate from the amount granted, so
// both must change together: 1000 is shown as "x1k", 10 as "x10".
struct Way {
    const char* panel;
    const char* item;
    int amount;
    const char* badge_picture;
    const char* badge_text;
    const char* share_type;
    const char* background;
    const char* file;
};
const Way kTen{"panel_stage_ten", "item_02", 1000, "images/shop/gold.png", "x1k", "TENSTAGE", "share_picture_2", "TENSTAGE.jpg"};
const Way kFirst{"panel_stage_first", "item_03", 10, "images/shop/jewel.png", "x10", "FIRSTPASS", "share_picture_3", "FIRSTPASS.jpg"};
}  // namespace

ShareStageLayer::ShareStageLayer(int share_way) : ServerBoundLayer("ShareStageLayer", "share_stage.csb", "share_stage"), ten_(share_way == 1) {
    timeline()->play("light", true);
    const Way& way = ten_ ? kTen : kFirst;
    widget(std::string("node/") + kTen.panel)->set_visible(ten_);
    widget(std::string("node/") + kFirst.panel)->set_visible(!ten_);
    widget_as<engine::ImageView>(std::string("node/") + way.panel + "/button_share/image_share_reward/image_reward")->load_texture(way.badge_picture);
    widget_as<engine::Text>(std::string("node/") + way.panel + "/button_share/image_share_reward/text_reward")->set_string(way.badge_text);
    engine::Widget* button = widget(std::string("node/") + way.panel + "/button_share");
    move_cycle_action(button);
    share_ = wire_button(std::string("node/") + way.panel + "/button_share", "Click1_Audio", [this] { open_share(); });
    // An unset login platform counts as 0, and with 0 there is no share button.
    if (AppGlobals::instance().login_platform().value_or(0) == 0) button->set_visible(false);
    close_ = wire_button("node/button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
}

engine::Widget* ShareStageLayer::panel() const { return widget(std::string("node/") + (ten_ ? kTen : kFirst).panel); }

void ShareStageLayer::open_share() {
    const Way& way = ten_ ? kTen : kFirst;
    auto share = ShareLayer::create(way.share_type);
    // The pointer is raw because the dialog itself stores this callback; a counted pointer would
    // make it own itself. Capturing way by reference is fine, as both rows are namespace
    // constants.
    engine::Node* dialog = share.get();  // the picture's save is timed by the dialog that asked
    share->set_create_share_pic_callback([dialog, &way] { global_create_share_pic(dialog, way.background, way.file); });
    // The counted pointer keeps this screen, and so its badge, alive for as long as the chooser
    // holds the callback.
    engine::Ptr<ShareStageLayer> self(this);
    share->add_share_callback_listener([self] { self->share_success_callback(); });
    LayerManager::getInstance().add_layer_to_scene(share.get());
}

void ShareStageLayer::share_success_callback() {
    engine::Widget* badge = layout_widget(panel(), "share_stage.csb", "button_share/image_share_reward");
    if (!badge->visible()) return;
    badge->set_visible(false);
    const Way& way = ten_ ? kTen : kFirst;
    SocialGrant::grant(way.item, way.amount, "share");
}
