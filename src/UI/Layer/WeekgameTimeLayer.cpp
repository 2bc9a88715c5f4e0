/*
 * Offers two ways to more weekly attempts, a task on the green panel and a purchase on the blue
 * one. The player's stored counters choose the green panel's state: a play counter of zero or more
 * shows the play task, a negative one the friend task, and a negative friend counter the finished
 * state. A purchase changes the player's jewels and attempts directly, and the owner hears of it
 * through callbacks it sets after creation.
 */
#include "UI/Layer/WeekgameTimeLayer.h"

#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kGreen = "node/panel_info/image_green/";
constexpr const char* kBlue = "node/panel_info/image_blue/";

std::string progress(int n) { return std::to_string(n) + "/3"; }
}  // namespace

WeekgameTimeLayer::WeekgameTimeLayer() : ModalLayer("WeekgameTimeLayer", "weekgame_time.csb", "weekgame_time") {
    auto text = [this](const std::string& path) { return widget_as<engine::Text>(path); };
    // Wrapped before show_friend_state can run further down, because the finished state darkens
    // this button and skips that step while green_ is null.
    green_ = wrap_button(std::string(kGreen) + "button_start");
    green_->addTouchEndCallback([this] { tap_green(); });
    text("node/panel_info/text_1")->set_string("满足以下条件，\n即可获得每周挑战的闯关次数！");
    text(std::string(kGreen) + "text_title")->set_string("玩3次任意\n普通关卡");
    text(std::string(kGreen) + "font_time_yellow")->set_string("+2");
    widget(std::string(kGreen) + "button_start/text_start")->set_local_z_order(1);
    widget(std::string(kGreen) + "image_share")->set_visible(false);
    // Read once and kept, so tap_green decides by the same value that chose the texts on the
    // panel.
    go_to_play_times_ = Player::getInstance().get_player_weekly_challenge_go_to_play_times();
    if (go_to_play_times_ >= 0) text(std::string(kGreen) + "font_time_green")->set_string(progress(go_to_play_times_));
    else show_friend_state();

    text(std::string(kBlue) + "font_time_blue")->set_string(std::to_string(kPrice));
    text(std::string(kBlue) + "font_time_yellow")->set_string("+1");
    text(std::string(kBlue) + "button_buy/text_price")->set_string(std::to_string(kPrice));
    buy_ = wrap_button(std::string(kBlue) + "button_buy");
    buy_->addTouchEndCallback([this] { buy(); });
    close_ = wrap_button("node/panel_info/button_close");
    close_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}

void WeekgameTimeLayer::show_friend_state() {
    const int friends = Player::getInstance().get_player_weekly_challenge_add_friend_times();
    auto* title = widget_as<engine::Text>(std::string(kGreen) + "text_title");
    auto* label = widget_as<engine::Text>(std::string(kGreen) + "button_start/text_start");
    auto* count = widget_as<engine::Text>(std::string(kGreen) + "font_time_green");
    title->set_string("添加3个好友");
    widget_as<engine::Text>(std::string(kGreen) + "font_time_yellow")->set_string("+1");
    if (friends >= 0) {
        label->set_string("添加好友");
        count->set_string(progress(friends));
        // Captures a plain this, because the action is stored in the dialog itself and a counted
        // pointer would keep the dialog alive through its own member.
        friend_action_ = [this] {
            auto add = FriendAddLayer::create();
            engine::Ptr<WeekgameTimeLayer> self(this);
            // Reads the counter again when the add-friends screen closes: if it went from 1 to 2
            // meanwhile, the panel now shows "2/3". The counted pointer keeps this dialog alive
            // until then.
            add->set_close_callback([self] { self->show_friend_state(); });
            LayerManager::getInstance().add_layer_to_scene(add.get());
        };
        return;
    }
    // Still empty while the constructor runs, since the setters come later, so opening the dialog
    // on a finished task calls nothing. It runs when the task is found finished after the
    // add-friends screen.
    if (add_callback_) add_callback_();
    label->set_string("已完成");
    label->set_color({0, 0, 0});
    label->set_opacity(128);
    engine::Widget* button = widget(std::string(kGreen) + "button_start");
    button->set_touch_enabled(false);
    if (green_) green_->setDarkButton();
    // The counter is negative here and can't be shown as progress, so the full "3/3" is written
    // outright.
    count->set_string(progress(3));
    friend_action_ = nullptr;
}

// At most one of the two actions is available: friend_action_ is set only in show_friend_state,
// which the constructor calls just for a negative play counter. In the play state without a play
// callback, a tap does nothing.
void WeekgameTimeLayer::tap_green() {
    if (go_to_play_callback_ && go_to_play_times_ >= 0) {
        go_to_play_callback_();
        close_self();
    }
    if (friend_action_) friend_action_();
}

void WeekgameTimeLayer::buy() {
    Player& p = Player::getInstance();
    // Exactly the price is enough: 60 jewels buy one attempt and leave 0.
    if (p.get_player_jewel() >= kPrice) {
        p.add_player_jewel(-kPrice);
        auto& analytics = TalkingDataManager::getInstance();
        analytics.send("周赛次数统计", engine::Value::record({{"玩家花费钻石购买周赛机会的次数", "次数"}}));
        analytics.sendOnPurchase("周赛购买次数", 1, kPrice);
        // On top of a new week's attempts, not on the old week's that its reset would overwrite.
        if (before_buy_callback_) before_buy_callback_();
        p.set_player_weekly_challenge_today_challenge_num(p.get_player_weekly_challenge_today_challenge_num() + 1);
        // Called after the new number is stored, so an owner that reads it here sees the bought
        // attempt.
        if (add_callback_) add_callback_();
        close_self();
        return;
    }
    // This branch leaves the dialog open, so the player can try the purchase again once there are
    // enough jewels.
    LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Jewel).get());
    auto toast = WarningLayer::create();
    toast->set_text_string(ResourceManager::getInstance().getTextStringByKey("needJewel").value_or("钻石不足"));
    LayerManager::getInstance().add_layer_to_scene(toast.get());
}
