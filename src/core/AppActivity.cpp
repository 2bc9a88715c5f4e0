#include "core/AppActivity.h"

#include <nlohmann/json.hpp>

#include "core/NativeSettings.h"
#include "core/RPC.h"
#include "core/TradeManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"

namespace {

// "http://host:port/interface.php" -> "http://host:port".
std::optional<std::string> origin_of(const std::string& endpoint) {
    const std::size_t scheme = endpoint.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const std::size_t path = endpoint.find('/', scheme + 3);
    return path == std::string::npos ? endpoint : endpoint.substr(0, path);
}

bool is_bill(const std::string& bill) {
    if (bill.empty() || bill.size() > 64) return false;
    for (char c : bill)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

void AppActivity::raise(const std::string& event) {
    engine::log_detail("game_pay: " + event);
    engine::Director::instance().event_dispatcher().dispatch_custom(event);
}

void AppActivity::game_pay(const std::string& product_index, const std::string&, const std::string& bill) {
    engine::Value chosen = NativeSettings::section("coffer").get("result");
    const std::string result = chosen.is_nil() ? TradeManager::PAY_SUCCESS : chosen.to_string();
    engine::log_detail("game_pay product " + product_index);
    if (result == TradeManager::PAY_FAILURE) {
        raise(result);
        return;
    }
    // Any other answer is one the manager never hears: the order would be paid and the purchase
    // left waiting under its mask.
    if (result != TradeManager::PAY_SUCCESS && result != TradeManager::PAY_PROVIDE_FAILURE &&
        result != TradeManager::LOGIN_EXPIRED) {
        engine::log("game_pay: native setting coffer.result \"" + result +
                    "\" is none of PAY_SUCCESS, PAY_PROVIDE_FAILURE, LOGIN_EXPIRED, PAY_FAILURE; the payment fails");
        raise(TradeManager::PAY_FAILURE);
        return;
    }
    auto endpoint = RPC::get_instance().endpoint();
    auto origin = endpoint ? origin_of(*endpoint) : std::nullopt;
    if (!origin || !is_bill(bill)) {
        engine::log("game_pay: no server order to pay");
        raise(TradeManager::PAY_FAILURE);
        return;
    }
    engine::HttpRequest request;
    request.url = *origin + "/sandbox/pay?bill=" + bill;
    engine::HttpClient::instance().send(request, [result](const engine::HttpResponse& r) {
        const bool paid = sandbox_paid(r.status, r.body);
        if (!paid) engine::log("game_pay: the sandbox did not mark the order paid");
        raise(paid ? result : TradeManager::PAY_FAILURE);
    });
}

bool AppActivity::sandbox_paid(int status, const std::string& body) {
    if (status != 200) return false;
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return false;
    // Compared, never converted: a field of another type or out of range is simply not a match.
    const auto code = answer.find("errCode");
    const auto result = answer.find("result");
    if (code == answer.end() || !code->is_number_integer() || *code != 0) return false;
    if (result == answer.end() || !result->is_object()) return false;
    const auto state = result->find("state");
    return state != result->end() && *state == "paid";
}

void AppActivity::game_exit() {
    engine::log("game_exit: the app quits");
    engine::Director::instance().end();
}
