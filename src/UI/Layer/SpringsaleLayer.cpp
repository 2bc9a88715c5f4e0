/*
 * Runs the time-limited offer: a countdown from the player's stored start time, and the choice of
 * which offer a shortage opens. A repeating tick recomputes the time left from the clock, writes
 * the three labels and closes the layer once the window has passed. Pressing buy sets a flag that
 * holds this automatic closing back.
 */
#include "UI/Layer/SpringsaleLayer.h"

#include <cmath>
#include <cstdio>

#include "UI/Layer/LimitGiftLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/UIHelpers.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kTickKey = "springsale_countdown";

// Whole seconds since the stored start; negative when the clock reads earlier than the start,
// which is_open() treats as closed.
double elapsed() {
    return std::floor(engine::Clock::instance().now_seconds()) - std::floor(Player::getInstance().get_springsale_start_time());
}
}  // namespace

SpringsaleLayer::SpringsaleLayer()
    : SpecialGiftLayer("SpringsaleLayer", "springsale.csb", kRow,
                       {"限时礼包购买次数", NotificationUtil::EventType::springsale_image_event, true}) {
    fill_slots("images/shop/jewel_3.png", {149, 106});
    origin_cycle_action(buy_->getImage());
    // Fills the labels at once instead of leaving them until the first scheduled tick.
    tick();
    schedule([this](double) { tick(); }, kTickKey, kTick);
}

bool SpringsaleLayer::is_open() {
    return !Player::getInstance().get_is_buy_springsale() && elapsed() >= 0 && elapsed() < kWindow;
}

void SpringsaleLayer::open_if_open() {
    if (is_open()) LayerManager::getInstance().add_layer_to_scene(create().get());
}

void SpringsaleLayer::open_for_shortage(const std::string& layer, const std::string& toast_key) {
    engine::Ptr<SaleLayer> offer;
    // The running time-limited offer comes first, and only for a caller naming this layer; then
    // the purchase-limited one if not yet bought; otherwise the jewel pack.
    if (layer == "SpringsaleLayer" && is_open()) offer = create();
    else if (!Player::getInstance().get_is_buy_limit_gift()) offer = LimitGiftLayer::create();
    else offer = SpecialGiftLayer::create(SpecialGiftLayer::Jewel);
    LayerManager::getInstance().add_layer_to_scene(offer.get());
    auto toast = WarningLayer::create();
    toast->set_text_string(text(toast_key, "钻石不足"));
    LayerManager::getInstance().add_layer_to_scene(toast.get());
}

// More than a getter: past the window it also stops the tick and closes the layer, unless a
// purchase has begun or closing is under way.
std::array<int, 3> SpringsaleLayer::get_springsale_countdown_time() {
    const double e = elapsed();
    if (e >= kWindow && !is_buying_ && !is_closing()) {
        unschedule(kTickKey);
        close_self();
    }
    // Held at zero so that an offer kept open by a purchase shows 00 rather than negative numbers.
    // 3725 seconds left give 1, 2 and 5.
    const long left = static_cast<long>(std::max(0.0, kWindow - e));
    return {static_cast<int>(left / 3600), static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60)};
}

void SpringsaleLayer::tick() {
    const auto hms = get_springsale_countdown_time();
    for (int i = 0; i < 3; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", hms[i]);
        widget_as<engine::Text>("node/image_dia/time/time_" + std::to_string(i + 1))->set_string(text);
    }
}

void SpringsaleLayer::on_buy() {
    // Set before the payment starts, so a tick that passes the end of the window meanwhile does
    // not close the offer.
    is_buying_ = true;
    SpecialGiftLayer::on_buy();
}
