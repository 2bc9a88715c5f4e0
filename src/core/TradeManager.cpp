/*
 * Runs a purchase as a small state machine driven by replies and a timer. start_pay checks the
 * arguments, shows the mask, starts the poll and sends the order; the order's reply leads to the
 * cloud check and then to the native payment. Result events only store a name in pay_result_, and
 * check_result, called by the poll, acts on it. All endings pass through end_pay, which resets the
 * shared state. Late replies recognise their own purchase by its number in purchase_. start has to
 * run first, or no result event is heard.
 */
#include "core/TradeManager.h"

#include <cmath>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "core/AppActivity.h"
#include "core/AppGlobals.h"
#include "core/CofferPayment.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/TalkingDataManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Value;

namespace {
constexpr const char* kPollKey = "trade_result_check";
constexpr const char* kUploadKey = "trade_cloud_upload";
}  // namespace

// The table is built once and never changed, so pointers handed out by product() stay valid. A row
// with a null charge code can be looked up but not bought: product("25金币") finds its row, and
// start_pay then refuses it.
const std::vector<TradeManager::Product>& TradeManager::products() {
    static const std::vector<Product> table = {
        {"60钻石", "60jewel", "1"},          {"180钻石", "180jewel", "2"},
        {"300钻石", "300jewel", "3"},        {"15000金币", "15000gold", "4"},
        {"45000金币", "45000gold", "5"},     {"75000金币", "75000gold", "6"},
        {"幸运大礼包", "LuckyGift", "7"},    {"限时特惠礼包", "Springsale", "8"},
        {"限购礼包", "LimitGift", "9"},      {"新手礼包", "FirstGift", "10"},
        {"道具礼包", "ItemGift", "11"},      {"体力礼包", "EnergyGift", "12"},
        {"金币特惠礼包", "Special_Gold", "13"}, {"钻石特惠礼包", "Special_Jewel", "14"},
        {"宝藏礼包", "Treasure", "15"},      {"复活", "Revive", "16"},
        {"体力特惠礼包", "Special_Energy", "17"}, {"25金币", nullptr, "18"},
    };
    return table;
}

// Matches the whole description exactly, and gives null for an unknown one.
const TradeManager::Product* TradeManager::product(const std::string& description) {
    for (const Product& p : products())
        if (description == p.description) return &p;
    return nullptr;
}

// Read anew for each order. Each field falls back on its own, so a bad environment does not cost a
// good signature.
TradeManager::Settings TradeManager::settings() {
    Settings s;
    engine::ModuleLoad load = engine::load_data_module("config.payment_settings");
    if (!load || !load.value->is_table()) {
        engine::log("payment settings unreadable: " + load.error);
        return s;
    }
    Value env = load.value->get("environment"), sig = load.value->get("fallback_signature");
    if (env.is_integer()) s.environment = env.to_int();
    else engine::log("payment settings: environment is not a whole number; 1 is used");
    if (sig.is_string()) s.fallback_signature = sig.as_string();
    else engine::log("payment settings: fallback_signature is not a text");
    return s;
}

TradeManager& TradeManager::getInstance() {
    static TradeManager manager;
    return manager;
}

void TradeManager::start() {
    if (trading_) end_pay();  // its poll went with the earlier frame loop
    auto& events = engine::Director::instance().event_dispatcher();
    // Without this removal a second start would leave two listeners for each event.
    for (unsigned long id : listeners_) events.remove_listener(id);
    listeners_.clear();
    for (const char* name : {PAY_SUCCESS, PAY_FAILURE, PAY_PROVIDE_FAILURE, LOGIN_EXPIRED}) {
        // The listener outlives this loop, so it captures its own copy of the name.
        std::string n = name;
        listeners_.push_back(events.add_custom_listener(
            n, [this, n](engine::EventCustom&) { on_result_event(n); }, engine::Director::instance().notification_node()));
    }
}

// Only notes the result; the next poll tick settles the purchase. Of two events that arrive
// between ticks, the later one wins.
void TradeManager::on_result_event(const std::string& name) {
    if (!trading_ || !paying_) {
        engine::log("payment result " + name + " arrived with no payment of an order under way; ignored");
        return;
    }
    pay_result_ = name;
}

// Starts from the entries given to set_ui and fills just the unset ones, so a caller may replace
// the popup alone and keep the standard mask.
TradeManager::Ui TradeManager::kit_ui() const {
    Ui ui = ui_;
    // Both lambdas share this slot, which is how hide_mask finds the layer that show_mask made.
    // Every kit_ui call makes a new slot, so the mask can be hidden only through the same Ui that
    // showed it; start_pay keeps that one in active_ui_.
    auto mask = std::make_shared<engine::Ptr<MaskLayer>>();
    if (!ui.show_mask)
        ui.show_mask = [mask] {
            engine::Scene* scene = engine::Director::instance().running_scene();
            if (!scene) return;
            *mask = MaskLayer::create();
            (*mask)->init_background(engine::Rgba{0, 0, 0, 120});
            scene->add_child(mask->get(), kMaskZOrder);
        };
    if (!ui.hide_mask)
        ui.hide_mask = [mask] {
            // The layer may already have left its parent, for instance with its scene; then only
            // the reference is dropped.
            if (*mask && (*mask)->parent()) (*mask)->remove_from_parent();
            *mask = nullptr;
        };
    if (!ui.failure_popup)
        ui.failure_popup = [](Callback after) {
            auto popup = CommonPopupLayer::create();
            popup->disable_close();
            // Captured as a raw pointer, so that the popup's button callback does not own the
            // popup.
            CommonPopupLayer* p = popup.get();
            // The back key closes it too, and the caller waits for after either way.
            popup->set_leave_callback(std::move(after));
            popup->showMessage("支付失败", "支付失败,请重试", "确定", [p] { p->close_self(); }, nullptr);
        };
    return ui;
}

bool TradeManager::pay_buy_currency(const Value& description, const Value& price, Callback on_success,
                                    Callback on_failure) {
    // Passed on only to be refused: start_pay logs it and returns true, and neither callback is
    // kept or run.
    if (trading_) return start_pay(description, price, nullptr, nullptr);
    // Taken now, because end_pay has already emptied active_ui_ when the failure callback runs. A
    // purchase refused for bad arguments shows no popup.
    std::function<void(Callback)> popup = kit_ui().failure_popup;
    return start_pay(description, price, std::move(on_success), [popup, on_failure] { popup(on_failure); });
}

bool TradeManager::start_pay(const Value& description, const Value& price, Callback on_success, Callback on_failure) {
    if (trading_) {
        engine::log_detail("a purchase is already under way; this one is refused");
        return true;
    }
    // Zero passes; negative, infinite and NaN prices do not. All refusals come before any state
    // changes, so they leave no mask or poll behind.
    if (!description.is_string() || !price.is_number() || !std::isfinite(price.to_number()) || price.to_number() < 0) {
        engine::log("start_pay: refused, the description or the price is not usable");
        return true;
    }
    const Product* p = product(description.as_string());
    if (!p || !p->charge_code) {
        engine::log("start_pay: refused, \"" + description.as_string() + "\" is not a product for sale");
        return true;
    }
    // Set before the mask and the order call out of this class, so a purchase requested from
    // inside them is refused.
    trading_ = true;
    paying_ = false;
    pay_result_ = NONE;
    // Gives this purchase its own number. Callbacks compare their captured copy with it, so a
    // reply for purchase 4 does nothing once purchase 5 has begun.
    ++purchase_;
    active_ui_ = kit_ui();
    active_ui_.show_mask();
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
    success_callback_ = on_success ? std::move(on_success) : [] {};
    failure_callback_ = on_failure ? std::move(on_failure) : [] {};
    engine::Director::instance().scheduler().schedule(this, kPollKey, [this](double) { check_result(); },
                                                      kPollInterval);
    // Comes last, so that even a reply delivered at once finds the callbacks and the poll in
    // place.
    create_order(*p, price.to_number());
    return false;
}

void TradeManager::create_order(const Product& product, double price) {
    const Settings s = settings();
    CofferPayment* coffer = CofferPayment::bridge();
    const std::string signature = coffer ? coffer->getMd5() : s.fallback_signature;
    const unsigned long purchase = purchase_;
    const std::string index = product.index;
    // The server call takes these by position. For a price of 6 the entries after the charge code
    // are 6, 60 and 1, then the signature and the environment.
    Value params = Value::list({AppGlobals::instance().player_id(), product.charge_code, price, price * 10, 1, signature,
                                s.environment});
    RPC::get_instance().call("TAMO/sns/createOrder", params, [this, purchase, index](int status, const Value& result,
                                                                                     const std::string&) {
        if (purchase != purchase_ || !trading_) return;
        // The bill number may come as text or as a whole number; any other type leaves it empty
        // and counts as a failed order.
        const std::string bill = result.is_string() ? result.as_string() : result.is_integer() ? result.to_string() : "";
        if (status != RPC::RPC_CALL_SUCCESS || bill.empty()) {
            engine::log("createOrder failed: the purchase ends unpaid");
            // Copied first because end_pay replaces the stored callback. It runs after end_pay,
            // when trading_ is false again, so it may start a new purchase itself.
            Callback failure = failure_callback_;
            end_pay();
            failure();
            return;
        }
        auto done = [this, purchase, index, bill] {
            // Checked again, since the purchase may have ended while the cloud check was running.
            if (purchase != purchase_ || !trading_) return;
            // The bill and paying_ are set before the native call, so a result event raised during
            // that call is accepted.
            order_billno_ = bill;
            paying_ = true;
            if (native_pay_) native_pay_(index, "asd", bill);
            else AppActivity::game_pay(index, "asd", bill);
        };
        // Ends the purchase silently: neither the success nor the failure callback runs.
        auto covered = [this, purchase] {
            if (purchase != purchase_ || !trading_) return;
            engine::log("the cloud copy replaced the local save: no payment starts");
            end_pay();
        };
        if (cloud_check_) {
            cloud_check_(done, covered);
            return;
        }
        // COVER_LOCAL alone stops the payment; any other result code goes on to it.
        RemoteArchiveManager::getInstance().load([done, covered](int r) {
            if (r == RemoteArchiveManager::COVER_LOCAL) covered();
            else done();
        });
    });
}

// While pay_result_ is NONE neither branch matches and the tick does nothing.
void TradeManager::check_result() {
    if (pay_result_ == PAY_FAILURE || pay_result_ == LOGIN_EXPIRED) {
        Callback failure = failure_callback_;
        end_pay();
        failure();
        return;
    }
    // PAY_PROVIDE_FAILURE is settled like PAY_SUCCESS: the charge is reported and the success
    // callback runs.
    if (pay_result_ == PAY_SUCCESS || pay_result_ == PAY_PROVIDE_FAILURE) {
        // Has to come before end_pay, which clears order_billno_.
        TalkingDataManager::getInstance().sendOnChargeSuccess(order_billno_);
        Callback success = success_callback_;
        end_pay();
        success();
        // Its address serves as the scheduler target, so the upload is tied neither to this
        // manager nor to the poll that end_pay removes. The success callback has already run by
        // then, so the upload follows its changes.
        static const char kUploadToken = 0;
        engine::Director::instance().scheduler().schedule(
            &kUploadToken, kUploadKey, [](double) { RemoteArchiveManager::getInstance().save(nullptr); }, 0, 0,
            kUploadDelay);
    }
}

// Runs no caller callback; whoever needs one copies it beforehand. purchase_ stays as it is, so
// until the next start_pay late replies are turned away by trading_ being false.
void TradeManager::end_pay() {
    if (active_ui_.hide_mask) active_ui_.hide_mask();
    active_ui_ = {};
    success_callback_ = [] {};
    failure_callback_ = [] {};
    trading_ = false;
    paying_ = false;
    pay_result_ = NONE;
    order_billno_.clear();
    engine::Director::instance().scheduler().unschedule(this, kPollKey);
}

// Does nothing where there is no payment bridge, as does showStartAdView.
void TradeManager::noSessionLogin() {
    if (CofferPayment* coffer = CofferPayment::bridge()) coffer->noSessionLogin();
}

void TradeManager::showStartAdView() {
    if (CofferPayment* coffer = CofferPayment::bridge()) coffer->showStartAdView();
}
