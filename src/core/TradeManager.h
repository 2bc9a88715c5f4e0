#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

// Every real-money purchase: one at a time, an order on the game server, the cloud check, the
// native payment ("game_pay") and its result event, then the caller's callback (which grants the
// goods), the charge report and the cloud upload 1 s later. A result event counts only after
// "game_pay" of the current order; a failed order, "PAY_FAILURE", "LOGIN_EXPIRED" and a cloud
// check that replaced the local save end the purchase with nothing paid.
//
//   TradeManager::getInstance().pay_buy_currency("60钻石", 6, [] { grant(); }, nullptr);
class TradeManager {
public:
    using Callback = std::function<void()>;
    static constexpr double kPollInterval = 0.1;
    static constexpr double kUploadDelay = 1.0;
    static constexpr int kMaskZOrder = 99999;
    // The native layer's result events.
    static constexpr const char* PAY_SUCCESS = "PAY_SUCCESS";
    static constexpr const char* PAY_FAILURE = "PAY_FAILURE";
    static constexpr const char* PAY_PROVIDE_FAILURE = "PAY_PROVIDE_FAILURE";
    static constexpr const char* LOGIN_EXPIRED = "LOGIN_EXPIRED";
    static constexpr const char* NONE = "NONE";

    struct Product {
        const char* description;
        const char* charge_code;  // null: not sold
        const char* index;
    };
    static const std::vector<Product>& products();
    static const Product* product(const std::string& description);

    // The data module "config.payment_settings": the environment flag sent with every order
    // (1 the payment service's sandbox) and the signature used when the payment bridge is absent.
    struct Settings {
        int environment = 1;
        std::string fallback_signature;
    };
    static Settings settings();

    static TradeManager& getInstance();
    // Listens to the result events (again after the frame loop was reset, ending unpaid a
    // purchase of the earlier loop).
    void start();

    // A purchase whose failure shows the failure popup before on_failure runs. False when it
    // started, true when it was refused (another purchase runs, or bad arguments).
    bool pay_buy_currency(const engine::Value& description, const engine::Value& price, Callback on_success,
                          Callback on_failure);
    bool start_pay(const engine::Value& description, const engine::Value& price, Callback on_success,
                   Callback on_failure);
    void noSessionLogin();
    void showStartAdView();

    // The cloud check before the payment: done() to go on, covered() when the cloud copy has
    // replaced the local save. Unset, RemoteArchiveManager's load decides.
    using CloudCheck = std::function<void(Callback done, Callback covered)>;
    void set_cloud_check(CloudCheck check) { cloud_check_ = std::move(check); }
    // What the purchase shows; an unset entry uses the UI kit.
    struct Ui {
        std::function<void()> show_mask;
        std::function<void()> hide_mask;
        // The failure popup; closing it, by its button or the back key, runs after once.
        std::function<void(Callback after)> failure_popup;
    };
    void set_ui(Ui ui) { ui_ = std::move(ui); }

    // The native payment of one product ("game_pay"); unset, the desktop sandbox of AppActivity.
    using NativePay = std::function<void(const std::string& index, const std::string& extra, const std::string& bill)>;
    void set_native_pay(NativePay pay) { native_pay_ = std::move(pay); }

    const std::string& pay_result() const { return pay_result_; }
    const std::string& order_billno() const { return order_billno_; }
    bool is_trading() const { return trading_; }

private:
    TradeManager() = default;
    void on_result_event(const std::string& name);
    void create_order(const Product& product, double price);
    void check_result();
    void end_pay();
    Ui kit_ui() const;

    std::string pay_result_ = NONE;
    std::string order_billno_;
    bool trading_ = false;
    // "game_pay" has been called for the current order: only now do result events count.
    bool paying_ = false;
    unsigned long purchase_ = 0;
    Callback success_callback_, failure_callback_;
    Ui active_ui_;
    CloudCheck cloud_check_;
    NativePay native_pay_;
    Ui ui_;
    std::vector<unsigned long> listeners_;
};
