/*
 * Plays the part of a login and share bridge from the settings. Each call reads the section
 * afresh, works out a result code or outcome, and schedules the answer on the director's
 * scheduler, so callers get it later and never inside their own call. Logins end in
 * Orka_Interface::on_login, shares in a custom event. The single instance remembers the last
 * successful login.
 */
#include "SDK/Orka/OrkaJava.h"

#include "SDK/Orka/Orka_Interface.h"
#include "core/NativeSettings.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
// Any platform other than Yoki maps to "marlo", so 0, meaning no login yet, has to be ruled out
// first.
const char* app_key(int platform) { return platform == ePlatform_Yoki ? "yoki" : "marlo"; }
bool is_installed(const Value& v) { return NativeSettings::flag(v, "installed", false); }
}  // namespace

Value OrkaJava::settings() { return NativeSettings::section("orka"); }

OrkaJava* OrkaJava::bridge() {
    static OrkaJava instance;
    // The instance outlives a change of "present": it keeps its login record even while callers
    // are given null.
    return NativeSettings::flag(settings(), "present", true) ? &instance : nullptr;
}

// A numeric code in the settings wins, even for an app that is not installed. Otherwise an
// installed app gives eFlag_Succ and a missing one gives not_installed.
int OrkaJava::code_of(const Value& app, const char* field, int not_installed) {
    Value code = app.get(field);
    if (code.is_number()) return code.to_int();
    return is_installed(app) ? eFlag_Succ : not_installed;
}

void OrkaJava::YokiLogin() {
    engine::log_detail("OrkaJava YokiLogin");
    Value app = settings().get("yoki");
    bool installed = is_installed(app);
    // Unlike Marlo, a Yoki that is not installed ignores its "flag" and reports
    // eFlag_Local_Invalid.
    answer(ePlatform_Yoki, app, installed ? code_of(app, "flag", eFlag_Local_Invalid) : eFlag_Local_Invalid);
}

bool OrkaJava::MarloInstalled() const {
    Value app = settings().get("marlo");
    return is_installed(app);
}

bool OrkaJava::YokiInstalled() const { return is_installed(settings().get("yoki")); }

void OrkaJava::callKTSendToMarloWithPhoto(int scene, const std::string& share_type) {
    share_answer("marlo", "photo " + std::to_string(scene) + " " + share_type);
}

void OrkaJava::callKTSendToYokiWithPhoto(int scene, const std::string& share_type) {
    share_answer("yoki", "photo " + std::to_string(scene) + " " + share_type);
}

void OrkaJava::callKTSendToMarloWithUrl(int scene, const std::string& icon, const std::string&, const std::string&,
                                        const std::string& link) {
    share_answer("marlo", "link " + std::to_string(scene) + " " + icon + " " + link);
}

void OrkaJava::callKTSendToYoki(int scene, const std::string& icon, const std::string&, const std::string&,
                                const std::string& link) {
    share_answer("yoki", "link " + std::to_string(scene) + " " + icon + " " + link);
}

void OrkaJava::share_answer(const char* app_key, const std::string& what) {
    engine::logf("OrkaJava share %s %s", app_key, what.c_str());
    const std::string outcome = settings().get(app_key).get("share").to_string("success");
    if (outcome == "none") return;
    // Only the exact word "success" counts as one; any other text except "none" is sent as a
    // failure. The pointer refers to a static constant, so it is still valid when the callback
    // runs.
    const char* event = outcome == "success" ? kShareSuccess : kShareFailure;
    engine::Director::instance().scheduler().schedule(
        this, "orka_share_" + std::to_string(++answers_),
        [event](double) { engine::Director::instance().event_dispatcher().dispatch_custom(event); }, 0, 0, kAnswerDelay);
}

void OrkaJava::MarloLogin() {
    engine::log_detail("OrkaJava MarloLogin");
    Value app = settings().get("marlo");
    answer(ePlatform_Marlo, app, code_of(app, "flag", eFlag_MV_NotInstall));
}

void OrkaJava::MarloLoginQR() {
    engine::log_detail("OrkaJava MarloLoginQR");
    Value app = settings().get("marlo");
    Value qr = app.get("qr_flag");
    // With "installed" false and "qr_flag" 2002 the answer is 2002; without "qr_flag" the normal
    // login rules apply.
    answer(ePlatform_Marlo, app, qr.is_number() ? qr.to_int() : code_of(app, "flag", eFlag_MV_NotInstall));
}

void OrkaJava::logout() {
    engine::log_detail("OrkaJava logout");
    // Only the record is cleared. last_platform_ stays, so getUserInfoRocord still answers for
    // that app.
    login_record_.clear();
}

std::pair<std::string, std::string> OrkaJava::getUserInfoRocord() const {
    if (!last_platform_) return {};
    Value app = settings().get(app_key(last_platform_));
    return {app.get("nickname").to_string(), app.get("head_url").to_string()};
}

void OrkaJava::answer(int platform, const Value& app, int code) {
    // Checked when the login starts; a silent app schedules nothing at all.
    if (!NativeSettings::flag(app, "answers", true)) return;
    Value open_id = app.get("open_id");
    Value record = Value::record({{"platform", platform}});
    // The record leaves out open_id when the settings give no string for it.
    if (open_id.is_string()) record.set("open_id", open_id);
    const std::string key = "orka_answer_" + std::to_string(++answers_);
    engine::Director::instance().scheduler().schedule(
        this, key,
        [this, platform, code, record](double) {
            // A failed login keeps the record and platform of the earlier one. On success both are
            // stored before on_login, so its handler can already read them.
            if (code == eFlag_Succ) {
                login_record_ = engine::to_json(record);
                last_platform_ = platform;
            }
            Orka_Interface::on_login(platform, code, "");
        },
        0, 0, kAnswerDelay);
}
