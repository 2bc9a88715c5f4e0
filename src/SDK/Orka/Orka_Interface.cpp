/*
 * Keeps one login callback, one wake-up callback and one start-scene record in function-local
 * statics, so wrapper objects hold no state of their own. Results enter through the static
 * on_login and on_wakeup and go to the callback stored at that moment. The account-switch
 * functions work the other way: they log out, or ask the user first, and then restart the start
 * scene through its hooks.
 */
#include "SDK/Orka/Orka_Interface.h"

#include <nlohmann/json.hpp>

#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "engine/base/Log.h"

namespace {

// The static is built on first use and starts with a do-nothing function, so on_login can call it
// without a test for empty.
Orka_Interface::Callback& login_callback() {
    static Orka_Interface::Callback cb = [](int, int, const std::string&) {};
    return cb;
}

Orka_Interface::Callback& wakeup_callback() {
    static Orka_Interface::Callback cb = [](int, int, const std::string&) {};
    return cb;
}

Orka_Interface::StartScene& start_scene() {
    static Orka_Interface::StartScene s;
    return s;
}

Orka_Interface::Callback nothing() {
    return [](int, int, const std::string&) {};
}

}  // namespace

Orka_Interface::Orka_Interface() {
    login_callback() = nothing();
    wakeup_callback() = nothing();
}

void Orka_Interface::logout() {
    if (OrkaJava* bridge = OrkaJava::bridge()) bridge->logout();
}

// An empty std::function throws when called, so an empty argument is stored as a do-nothing one.
void Orka_Interface::setLoginCallback(Callback callback) { login_callback() = callback ? std::move(callback) : nothing(); }

void Orka_Interface::setWakeupCallback(Callback callback) {
    wakeup_callback() = callback ? std::move(callback) : nothing();
}

std::optional<std::string> Orka_Interface::get_open_id() const {
    OrkaJava* bridge = OrkaJava::bridge();
    if (!bridge) return std::nullopt;
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception.
    nlohmann::json record = nlohmann::json::parse(bridge->getLoginRecord(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    auto id = record.find("open_id");
    // The type is tested before get, which would throw on an id that is not a string.
    if (id == record.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
    return id->get<std::string>();
}

void Orka_Interface::on_login(int platform, int ret_code, const std::string& info) {
    Callback cb = login_callback();  // a callback may set the next one
    cb(platform, ret_code, info);
}

void Orka_Interface::on_wakeup(int platform, int ret_code, const std::string& info) {
    // Copied as in on_login: a callback that sets a new one would otherwise destroy the function
    // that is still running.
    Callback cb = wakeup_callback();
    cb(platform, ret_code, info);
}

void Orka_Interface::set_start_scene(StartScene s) { start_scene() = std::move(s); }

void Orka_Interface::restart_start_scene() {
    if (start_scene().restart) start_scene().restart();
    else engine::log("StartScene is not available yet");
}

std::string Orka_Interface::platform_name(std::optional<int> platform) {
    if (!platform) return "未知";
    switch (*platform) {
    case ePlatform_None: return "游客";
    case ePlatform_Marlo: return "Marlo";
    case ePlatform_Yoki: return "Yoki";
    default: return "未知";
    }
}

void Orka_Interface::url_login(int) {
    if (start_scene().is_running && start_scene().is_running()) restart_start_scene();
}

void Orka_Interface::need_select_account(int platform) {
    std::optional<int> current = AppGlobals::instance().login_platform();
    // The same platform means that only the account differs. With platform 1 and a current login
    // of 2, the title is "异平台提示" and the text names Marlo, then Yoki; with no login yet, the
    // second name is "未知".
    const std::string title = current && *current == platform ? "异账号提示" : "异平台提示";
    const std::string text = "此" + platform_name(platform) + "账号与当前游戏登录的" + platform_name(current) +
                             "账号\n不一致，是否切换账号？";
    auto popup = CommonPopupLayer::create();
    popup->disable_close();
    CommonPopupLayer* p = popup.get();
    popup->showMessageWithTwoButton(
        title, text, "切换", "不切换",
        [p] {
            AccountManager::getInstance().logout();
            restart_start_scene();
            p->close_self();
        },
        [p] { p->close_self(); });
}

// The logout happens for each platform number, the restart only for 1 and 2; a guest's 0 leaves
// the running scene alone.
void Orka_Interface::need_login(int platform) {
    AccountManager::getInstance().logout();
    if (platform == ePlatform_Marlo || platform == ePlatform_Yoki) restart_start_scene();
}
