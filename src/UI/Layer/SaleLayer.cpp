/*
 * Carries a real-money sale screen through payment, grant and close. pay gives TradeManager
 * callbacks that may outlive the screen, so what touches the screen first checks the alive_ token,
 * while the grant runs regardless. The close callback is taken out of its field before it runs, on
 * leaving the layer stack or at the end of the closing, as callback_at_ says.
 */
#include "UI/Layer/SaleLayer.h"

#include <cmath>
#include <cstdio>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "core/TradeManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"

namespace {
constexpr int kUnlimitedSeconds = 3600;
}

SaleLayer::SaleLayer(const std::string& node_name, const std::string& layout, const std::string& stem,
                     CallbackAt callback_at)
    : ModalLayer(node_name, layout, stem), callback_at_(callback_at) {}

std::string SaleLayer::text(const std::string& key, const std::string& fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}

// The flag alone is not enough: a purchase ended by the cloud copy's takeover runs neither
// callback that clears it.
bool SaleLayer::is_paying() const { return paying_ && TradeManager::getInstance().is_trading(); }

void SaleLayer::close_self() {
    // Payment is tested first, so a refused close does not begin the closing.
    if (is_paying() || !begin_close()) return;
    // Leaving the stack or running the callback may drop other references; this one lasts until
    // the method returns.
    engine::Ptr<SaleLayer> keep(this);
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    if (callback_at_ == CallbackAt::Leave && close_callback_) {
        // Emptied before the call, so a callback that comes back here can't run twice.
        Callback callback = std::move(close_callback_);
        close_callback_ = nullptr;
        callback();
    }
    if (timeline()->has_animation(stem() + "_out")) timeline()->play(stem() + "_out", false);
    else remove_self();
}

void SaleLayer::on_close_end() {
    if (callback_at_ != CallbackAt::End || !close_callback_) return;
    Callback callback = std::move(close_callback_);
    close_callback_ = nullptr;
    callback();
}

SaleLayer::Callback SaleLayer::while_alive(Callback f) {
    // alive_ dies with the screen, which makes this weak copy expire.
    std::weak_ptr<bool> alive = alive_;
    return [alive, f = std::move(f)] {
        if (!alive.expired() && f) f();
    };
}

void SaleLayer::pay(const std::string& sale_name, double price, Callback grant, Callback shown) {
    if (is_paying()) return;
    std::weak_ptr<bool> alive = alive_;
    auto settle = [this, alive] {
        if (!alive.expired()) paying_ = false;
    };
    // True means the purchase did not start, so paying_ stays false.
    const bool refused = TradeManager::getInstance().pay_buy_currency(
        engine::Value(sale_name), engine::Value(price),
        [settle, grant = std::move(grant), shown = while_alive(std::move(shown))] {
            // Lowered before grant and shown, so either of them can already close the screen.
            settle();
            if (grant) grant();
            shown();
        },
        settle);
    if (!refused) paying_ = true;
}

void SaleLayer::start_unlimited_power() {
    Player::getInstance().set_player_left_cover_time(kUnlimitedSeconds);
    auto& store = engine::KeyValueStore::instance();
    store.set_bool("is_Unlimit_Power", true);
    store.set_int("tm_first", static_cast<int64_t>(std::floor(engine::Clock::instance().now_seconds())));
}

void SaleLayer::grant_pack(const engine::Value& items, const std::string& reward_reason) {
    Player& player = Player::getInstance();
    // Anything but a table grants nothing.
    for (int64_t i = 1, n = items.is_table() ? items.len() : 0; i <= n; ++i) {
        const engine::Value item = items.get(i);
        const std::string id = item.get("item_id").to_string();
        const double num = item.get("item_num").to_number();
        if (id == "item_02" || id == "item_03") {
            player.add_player_currency_by_id(id, num);
            if (id == "item_03") TalkingDataManager::getInstance().sendOnReward(num, reward_reason);
        } else {
            player.add_player_bag_info_by_id(id, static_cast<int>(num));
            // Also lands in the bag above. The mode is set, not added up: three of them still give
            // 3600 seconds.
            if (id == "item_104") start_unlimited_power();
        }
    }
}

void SaleLayer::show_bought_popup(const std::string& sale_name, Callback after) {
    auto popup = CommonPopupLayer::create();
    popup->disable_close();
    CommonPopupLayer* p = popup.get();
    char line[256];
    // A long name is cut to fit the 256 bytes.
    std::snprintf(line, sizeof line, "购买%s成功", sale_name.c_str());
    // The back key closes it too: the sale ends either way, so its screen does not stay open
    // with a live buy button for a one-time offer.
    popup->set_leave_callback(std::move(after));
    // A raw pointer, since an owning one would let the popup's own callback keep it alive.
    popup->showMessage("购买成功", line, "确定", [p] { p->close_self(); }, nullptr);
}
