/*
 * Fills one popup in one of two modes and pays out on closing. set_cur_system tries its name
 * against the feature table first and then against the level-gift table; only a gift that is found
 * sets is_gift_, which close_self reads to choose between finishing at once and granting first.
 * The close callback waits in the popup until finish runs it, just before the popup removes
 * itself.
 */
#include "UI/Layer/GetNewSystemLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/Gift_Data.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kDialog = "node/image_dia/";

struct Feature {
    const char* name;
    const char* picture;
    const char* text_key;
};
constexpr Feature kFeatures[] = {
    {"sign", "images/section/sign_in.png", "sign_system_text"},
    {"task", "images/section/mission.png", "task_system_text"},
    {"weekgame", "images/section/weekgame.png", "weekgame_system_text"},
    {"invite_reward", "images/section/invite_reward.png", "invite_reward_system_text"},
};

// A key that has no text is shown as the key itself.
std::string text(const char* key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }
}  // namespace

GetNewSystemLayer::GetNewSystemLayer() : ModalLayer("GetNewSystemLayer", "get_new_system.csb", "get_new_system") {
    bag_reward_ = BagRewardWidget::create();
    add_child(bag_reward_.get(), kRewardZOrder);
    widget(std::string(kDialog) + "text_num")->set_visible(false);
    auto close = wrap_button(std::string(kDialog) + "button_close");
    close->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}

void GetNewSystemLayer::set_cur_system(const std::string& name) {
    system_name_ = name;
    auto* icon = widget_as<engine::ImageView>(std::string(kDialog) + "image_icon");
    auto* line = widget_as<engine::Text>(std::string(kDialog) + "text_word_0");
    // Features are matched first, so a gift whose id equals a feature name would never be looked
    // up.
    for (const Feature& f : kFeatures) {
        if (name != f.name) continue;
        icon->load_texture(f.picture);
        line->set_string(text(f.text_key));
        return;
    }
    const engine::Value gift = Gift_Data::getInstance().get_gift_info_by_id(name);
    if (!gift.is_table()) {
        engine::logf("GetNewSystemLayer: no feature or level gift named \"%s\"", name.c_str());
        return;
    }
    // Set only after the gift row is found, so gift_item_ and gift_num_ hold real values whenever
    // is_gift_ is true.
    is_gift_ = true;
    gift_item_ = gift["item_id"].to_string();
    gift_num_ = static_cast<int>(gift["item_num"].to_number());
    const engine::Value item = Bag_Data::getInstance().get_bag_info_by_id(gift_item_);
    if (item.is_table()) icon->load_texture(item["res_key"].to_string());
    auto* num = widget_as<engine::Text>(std::string(kDialog) + "text_num");
    num->set_visible(true);
    num->set_string("x" + std::to_string(gift_num_));
    line->set_string(text("gift_text"));
    widget_as<engine::Text>(std::string(kDialog) + "text_word")->set_string(text("gift_title"));
    widget_as<engine::Text>(std::string(kDialog) + "button_close/text_close")->set_string(text("gift_get"));
}

void GetNewSystemLayer::close_self() {
    // This gate comes before everything else: when begin_close refuses, nothing is granted and no
    // callback runs.
    if (!begin_close()) return;
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    if (!is_gift_) {
        finish();
        return;
    }
    grant_gift();
    run_action(engine::Sequence::create(engine::DelayTime::create(kGiftCloseDelay), engine::CallFunc::create([this] { finish(); })).get());
}

void GetNewSystemLayer::grant_gift() {
    Player::getInstance().add_player_bag_info_by_id(gift_item_, gift_num_);
    if (grant_callback_) grant_callback_();
    if (gift_item_ == "item_03") TalkingDataManager::getInstance().sendOnReward(gift_num_, kGiftReason);
    // These three ids go to the bag without the reward picture; "item_03" has already been
    // reported by then.
    if (gift_item_ == "item_01" || gift_item_ == "item_02" || gift_item_ == "item_03") return;
    const engine::Value item = Bag_Data::getInstance().get_bag_info_by_id(gift_item_);
    if (item.is_table()) bag_reward_->setItemTexture(item["res_key"].to_string());
    bag_reward_->setTouchEnabled(true);
    bag_reward_->runAction();
}

void GetNewSystemLayer::finish() {
    // The callback or remove_self may drop the last other reference, so this one keeps the popup
    // alive to the end of the method.
    engine::Ptr<GetNewSystemLayer> keep(this);
    // Moved out and cleared before the call, so a callback that leads back here finds nothing to
    // run again. A moved-from std::function may still hold something, hence the explicit null.
    auto callback = std::move(close_callback_);
    close_callback_ = nullptr;
    if (callback) callback();
    remove_self();
}
