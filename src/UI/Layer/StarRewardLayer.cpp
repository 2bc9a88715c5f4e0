/*
 * Draws the player's star total against the milestone that is next to be taken and pays that
 * milestone's reward. The constructor wraps the claim button before update_star_info() first
 * touches it. claim() marks the milestone, pays it and calls update_star_info() again, which moves
 * the screen on to the following one. The layer stores neither stars nor milestone: both methods
 * ask Player afresh and look the row up in Star_Reward_Data by its reward_id.
 */
#include "UI/Layer/StarRewardLayer.h"

#include <algorithm>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/RewardGrant.h"
#include "core/Bag_Data.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Star_Reward_Data.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
constexpr const char* kReason = "星星奖励";

// The milestone's one item and its amount.
std::pair<std::string, int> reward_of(const Value& row) {
    // The callback runs for each entry of the table, so the empty-name test is what keeps the
    // first named item and ignores later ones. A row whose reward_item is not a table yields an
    // empty name and 0.
    std::pair<std::string, int> out;
    Value items = row.get("reward_item");
    if (items.is_table())
        items.as_table().for_each([&](const Value& id, const Value& amount) {
            if (out.first.empty()) out = {id.to_string(), amount.to_int()};
        });
    return out;
}
}  // namespace

StarRewardLayer::StarRewardLayer() : ModalLayer("StarRewardLayer", "star_reward.csb", "star_reward") {
    get_ = wrap_button(kPanel + "image_dia_1/button_get");
    widget(kPanel + "image_dia_1/button_get/text_get")->set_local_z_order(1);
    get_->addTouchEndCallback([this] { claim(); });
    wrap_close_button(kPanel + "button_close");
    bag_reward_ = BagRewardWidget::create();
    add_child(bag_reward_.get(), 2);
    RoleInfoLayer::add_role_animation(widget("node/node_role"), "star");
    update_star_info();
    // Closed before then, the screen shows no more and its lesson waits for the next opening.
    schedule_once(
        [this](double) {
            if (!is_closing()) TRIGGER_EVENT("STAR_REWARD_LAYER_SHOW");
        },
        "star_show", kShowEventDelay);
}

void StarRewardLayer::update_star_info() {
    Player& p = Player::getInstance();
    const int stars = p.get_player_star_count();
    Value current = p.get_unget_player_star_reward_info();
    auto* text_num = widget_as<engine::Text>(kPanel + "text_num");
    auto* bar = widget_as<engine::LoadingBar>(kPanel + "progress");
    auto* word = widget_as<engine::Text>(kPanel + "text_word");
    auto* label = widget_as<engine::Text>(kPanel + "image_dia_1/button_get/text_get");
    // With no milestone left there is no target to measure against, so the button is hidden and
    // disabled and the method returns before any row is looked up.
    if (!current.is_table()) {
        text_num->set_string(std::to_string(stars));
        bar->set_percent(100);
        word->set_string("");
        get_->getImage()->set_visible(false);
        get_->disable();
        widget(kPanel + "image_dia_1/image_reward")->set_visible(false);
        widget(kPanel + "image_dia_1/text_reward")->set_visible(false);
        return;
    }
    Value row = Star_Reward_Data::getInstance().get_star_reward_info_by_id(current.get("reward_id").to_string());
    const int target = row.get("star_count").to_int();
    text_num->set_string(std::to_string(stars) + "/" + std::to_string(target));
    // 12 stars against a target of 20 fill the bar to 60 percent; a target of 0 counts as full,
    // which also avoids dividing by zero.
    bar->set_percent(target > 0 ? stars * 100.0 / target : 100);
    auto& rm = ResourceManager::getInstance();
    // At 12 of 20 the missing 8 is filled into the text; from 20 on the text invites a claim
    // instead. The literals serve when the text table has no entry for the key.
    word->set_string(target - stars > 0
                         ? fill_text(rm.getTextStringByKey("StarRewardLayer_6").value_or("还差%d个星星就可以领取当前奖励噢！"),
                                     {std::to_string(target - stars)})
                         : rm.getTextStringByKey("StarRewardLayer_7").value_or("点击领取奖励就可以领取当前奖励了噢！"));
    const auto [item, amount] = reward_of(row);
    widget_as<engine::ImageView>(kPanel + "image_dia_1/image_reward")
        ->load_texture(Bag_Data::getInstance().get_bag_info_by_id(item).get("res_key").to_string());
    widget_as<engine::Text>(kPanel + "image_dia_1/text_reward")->set_string("x" + std::to_string(amount));
    const bool reached = stars >= target;
    get_->setDarkButton(reached);
    if (reached) get_->enable();
    else get_->disable();
    label->set_color(reached ? engine::Color3{255, 255, 255} : engine::Color3{0, 0, 0});
    label->set_opacity(reached ? 255 : 128);
}

// The milestone is marked taken (and saved) before its reward is given, so a stop in between
// cannot give it twice.
void StarRewardLayer::claim() {
    Player& p = Player::getInstance();
    Value current = p.get_unget_player_star_reward_info();
    if (!current.is_table()) return;
    Value row = Star_Reward_Data::getInstance().get_star_reward_info_by_id(current.get("reward_id").to_string());
    // The same comparison that enables the button, repeated on current data, so a call made when
    // nothing is due leaves the player unchanged.
    if (p.get_player_star_count() < row.get("star_count").to_int()) return;
    UiEffects::play("Ui_Buyitem_Audio");
    p.set_player_star_reward_info_is_get(current.get("reward_id").to_string());
    // Taken from the row fetched before the marking: asking the player again at this point would
    // no longer return the milestone being paid.
    const auto [item, amount] = reward_of(row);
    RewardGrant::grant(item, amount, kReason, bag_reward_.get());
    update_star_info();
}

void StarRewardLayer::before_close() { get_->set_fade_out(); }
