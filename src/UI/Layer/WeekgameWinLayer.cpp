/*
 * Shows the result of a weekly run, books it and offers a share that can earn the day's reward.
 * setConchNumber sends the count to the server and stores it with the player. The share button
 * opens a ShareLayer whose success comes back to share_success_callback, which pays the reward.
 * Closing leads to the weekly hub.
 */
#include "UI/Layer/WeekgameWinLayer.h"

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ShareLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/ShareReward.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

WeekgameWinLayer::WeekgameWinLayer() : ModalLayer("WeekgameWinLayer", "weekgame_win.csb", "weekgame_win") {
    timeline()->play("light", true);
    share_ = wrap_button("node/button_share");
    close_ = wrap_button("node/button_close");
    move_cycle_action(widget("node/button_share"));
    share_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        auto share = ShareLayer::create("WEEKWIN");
        engine::Node* dialog = share.get();  // the picture's save is timed by the dialog that asked
        share->set_create_share_pic_callback([dialog] { global_create_share_pic(dialog, "share_picture_5", "WEEKWIN.jpg"); });
        // The listener holds this layer by counted pointer, so it is still there when the share
        // reports success.
        engine::Ptr<WeekgameWinLayer> self(this);
        share->add_share_callback_listener([self] { self->share_success_callback(); });
        LayerManager::getInstance().add_layer_to_scene(share.get());
    });
    // Platform 0 and no platform at all are treated alike: there is no share button, and the
    // reward badge inside it goes too.
    if (AppGlobals::instance().login_platform().value_or(0) == 0) widget("node/button_share")->set_visible(false);

    // Fetched once and kept, so the reward pictured on the badge is the one that is paid later.
    reward_ = ShareReward::today();
    if (reward_) {
        widget_as<engine::ImageView>("node/button_share/image_share_reward/image_reward")->load_texture(reward_->picture);
        widget_as<engine::Text>("node/button_share/image_share_reward/text_reward")
            ->set_string("x" + std::to_string(reward_->item_num));
    } else {
        widget("node/button_share/image_share_reward")->set_visible(false);
    }
    close_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
}

void WeekgameWinLayer::show(WeekgameWinLayer* layer) {
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(layer, kZOrder);
    // The layer was added to the scene by hand, with its own z-order, so it is also entered on the
    // layer stack by hand.
    LayerManager::getInstance().push_layer(layer);
}

void WeekgameWinLayer::setConchNumber(int count) {
    // Guards every booking below: a second call with 12 would otherwise add 24 to the stored count
    // and report the run twice.
    if (counted_) return;
    counted_ = true;
    update_Venture_score(count);
    widget_as<engine::Text>("node/text_num")->set_string(std::to_string(count));
    Player& p = Player::getInstance();
    // This adds to the stored count, while the next call overwrites its value: after 30 and a run
    // of 12 they hold 42 and 12.
    p.add_player_weekly_challenge_conch_count(count);
    p.set_player_weekly_challenge_conch_once_num(count);
    TalkingDataManager::getInstance().send_for_stats_conch_once_num(count);
}

void WeekgameWinLayer::update_Venture_score(int score) {
    // Nothing waits for the reply: the player's own counts are booked either way, and a failure is
    // just logged. The handler captures nothing, so the layer may be gone when it runs.
    RPC::get_instance().call("TAMO/seaVenture/doVenture",
                             engine::Value::list({AppGlobals::instance().player_id(), score}),
                             [](int status, const engine::Value&, const std::string&) {
                                 if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                             });
}

void WeekgameWinLayer::share_success_callback() {
    engine::Widget* badge = widget("node/button_share/image_share_reward");
    // The badge's visibility doubles as the "not yet paid" mark. It is hidden before paying, so
    // another successful share from this layer pays nothing.
    if (!badge->visible() || !reward_) return;
    badge->set_visible(false);
    reward_->pay();
}

void WeekgameWinLayer::close_self() {
    if (!begin_close()) return;
    // Keeps the layer alive to the end of this method, even if the callback or the removal drops
    // the last other reference.
    engine::Ptr<WeekgameWinLayer> keep(this);
    if (close_callback_) close_callback_();
    SceneNavigator::instance().show_weekly_hub();
    // Being a child of this layer, the mask leaves the scene together with it.
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    remove_self();
}
