/*
 * Shows the welcome gift and grants it on one press. take credits the items, starts the unlimited
 * time and stores its state, then closes the layer, and raises the tutorial event last. close_self
 * can also be called directly: it plays the closing animation and sends its own event, but grants
 * nothing.
 */
#include "UI/Layer/FirstGiftLayer.h"

#include <cstdio>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

FirstGiftLayer::FirstGiftLayer() : ModalLayer("first_gift_layer", "first_gift.csb", "first_gift") {
    widget_as<engine::ImageView>("node/image_dia/image_dia_1/image_1")->load_texture("images/shop/energy_4.png");
    widget("node/image_dia/image_dia_1/text_1")->set_visible(false);
    char text[32];
    std::snprintf(text, sizeof text, "x%d", kJewels);
    widget_as<engine::Text>("node/image_dia/image_dia_1/text_2")->set_string(text);
    // Whole thousands only: 2000 shows as "x2k", while 2500 would also show as "x2k".
    std::snprintf(text, sizeof text, "x%dk", kGold / 1000);
    widget_as<engine::Text>("node/image_dia/image_dia_1/text_3")->set_string(text);
    widget("node/image_dia/button_close")->set_visible(false);
    get_ = wrap_button("node/image_dia/button_get");
    get_->addTouchEndCallback([this] { take(); });
}

void FirstGiftLayer::take() {
    // Once: the button stays live through the closing animation otherwise, and a second press
    // would grant the gift again.
    if (is_closing()) return;
    get_->disable();
    UiEffects::play("Click1_Audio");
    Player& player = Player::getInstance();
    player.add_player_bag_info_by_id("item_02", kGold);
    player.add_player_bag_info_by_id("item_03", kJewels);
    TalkingDataManager::getInstance().sendOnReward(kJewels, "见面礼");
    player.set_player_left_cover_time(kUnlimitedSeconds);
    auto& store = engine::KeyValueStore::instance();
    store.set_bool("is_Unlimit_Power", true);
    store.set_int("tm_first", engine::Clock::instance().now_seconds());
    // Holds the layer until the event has been raised, even if closing drops the last other
    // reference to it.
    engine::Ptr<FirstGiftLayer> keep(this);
    close_self();
    TRIGGER_EVENT(kAcquiredEvent);
}

void FirstGiftLayer::close_self() {
    // begin_close refuses a repeated close, so neither the animation nor the event is started
    // again.
    if (!begin_close()) return;
    timeline()->play("first_gift_out", false);
    engine::Director::instance().event_dispatcher().dispatch_custom("gift_aquired", engine::Value::table());
}
