#pragma once
#include <functional>
#include <memory>
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "engine/base/Value.h"

// What the screens that sell for real money share: a close callback, the payment of one sale
// through TradeManager, and the grant of a pack.
//
//   pay("60钻石", 6, [] { SaleLayer::grant_pack(items, "商店礼包"); }, [this] { redraw(); });
//
// A paid purchase is granted whether or not its screen is still open; only what the screen shows
// of it waits for the screen. While its payment runs the screen does not close (the back key does
// nothing), so a purchase ends in exactly one of its outcomes.
class SaleLayer : public ModalLayer {
public:
    using Callback = std::function<void()>;
    // When the close callback runs: once the screen has left the layer stack (the offers: a
    // dialog the callback pushes stays on the stack), or at the end of the closing animation.
    enum class CallbackAt { Leave, End };

    SaleLayer(const std::string& node_name, const std::string& layout, const std::string& stem,
              CallbackAt callback_at = CallbackAt::Leave);

    void set_close_callback(Callback callback) { close_callback_ = std::move(callback); }
    void close_self() override;
    // A payment this screen began is still under way.
    bool is_paying() const;

    // Gold and jewels of the list with the collect animation (jewels also reported as a reward
    // with that reason), the unlimited-energy mode for "item_104", every other item into the bag.
    static void grant_pack(const engine::Value& items, const std::string& reward_reason);
    // The unlimited-energy mode for an hour from now.
    static void start_unlimited_power();
    // "购买成功" / "购买<sale>成功" / "确定", without a close button; closing it, by its button or
    // the back key, runs after once.
    static void show_bought_popup(const std::string& sale_name, Callback after);
    // The text of a key of the text table, or the fallback.
    static std::string text(const std::string& key, const std::string& fallback);

protected:
    // Starts a real-money purchase: on success grant runs at once, then, if the screen is
    // still there, shown. A refused start (another purchase runs) does nothing.
    void pay(const std::string& sale_name, double price, Callback grant, Callback shown);
    // Runs f later only if the screen still exists then.
    Callback while_alive(Callback f);
    void on_close_end() override;

private:
    Callback close_callback_;
    CallbackAt callback_at_;
    bool paying_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
