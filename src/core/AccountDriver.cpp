/*
 * Keeps the device's account record and passes the SDK's wake-up results on to the SDK wrapper.
 * on_load reads the record, or makes and saves a new one, then creates the wrapper, gives it a
 * callback and starts a poll. The callback merely stores a result in wakeup_info_; the poll takes
 * it from there and makes the matching call. Records are checked on reading, and fields unknown to
 * this code are carried through to the next save.
 */
#include "core/AccountDriver.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "SDK/Orka/Orka_Interface.h"
#include "core/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

constexpr const char* kWakeupKey = "account_wakeup_check";

// A static inside the function is built on first use, so the hook can be set at any time, even
// during the start-up of other statics.
std::function<void()>& social_head() {
    static std::function<void()> f;
    return f;
}

// A record of the file: both device ids present as texts (the tourist's proof). A server account
// or login type of another type is read as its default, so one damaged field does not cost the
// device its account; each such field goes to faults when given.
std::optional<AccountDriver::AccountData> record_of(const Value& t, std::vector<std::string>* faults = nullptr) {
    if (!t.is_table()) return std::nullopt;
    auto text = [&](const char* field) -> std::optional<std::string> {
        Value v = t.get(field);
        if (!v.is_string()) return std::nullopt;
        return v.as_string();
    };
    // The optional fields go through here: a wrong type costs just that field, which becomes an
    // empty text.
    auto text_or_empty = [&](const char* field) {
        auto v = text(field);
        if (!v && faults) faults->push_back(std::string(field) + " holds " + t.get(field).type_name() + ", not a text");
        return v.value_or("");
    };
    AccountDriver::AccountData d;
    // These two are required. Without either, the whole copy is refused and the caller can try
    // another one.
    auto fast = text("fast_account"), imei = text("device_imei");
    if (!fast || fast->empty() || !imei || imei->empty()) return std::nullopt;
    d.fast_account = *fast;
    d.device_imei = *imei;
    d.tourist_server_account = text_or_empty("tourist_server_account");
    d.Yoki_server_account = text_or_empty("Yoki_server_account");
    d.MV_server_account = text_or_empty("MV_server_account");
    Value type = t.get("login_type");
    // The range is tested before the conversion: 3000000000 is a whole number but does not fit an
    // int, so login_type stays 0.
    if (type.is_integer() && engine::fits_int(type.as_number())) d.login_type = type.to_int();
    else if (faults) faults->push_back("login_type holds " + type.describe() + ", not a whole number");
    t.as_table().for_each([&](const Value& k, const Value& v) {
        // Must name every field read above. One left out would also land in unknown, and saving
        // writes unknown last, so the old value would replace the current one.
        static const char* const known[] = {"tourist_server_account", "Yoki_server_account", "MV_server_account",
                                            "login_type", "fast_account", "device_imei"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* f) { return k == Value(f); }))
            d.unknown.set(k, v);
    });
    return d;
}

std::optional<AccountDriver::AccountData> record_of_text(const std::string& text,
                                                         std::vector<std::string>* faults = nullptr) {
    TableFileReader::Result r = TableFileReader::read(text);
    return r ? record_of(*r.value, faults) : std::nullopt;
}

}  // namespace

AccountDriver::AccountDriver() = default;

// The poll's function holds a bare this, so no schedule of this driver may outlive it.
AccountDriver::~AccountDriver() { engine::Director::instance().scheduler().unschedule_all_for(this); }

// Called from on_load and not from the constructor, where a derived driver's override would not be
// reached yet.
std::unique_ptr<Orka_Interface> AccountDriver::make_api() const { return std::make_unique<Orka_Interface>(); }

void AccountDriver::on_load() {
    read_or_create_account_data();
    wakeup_info_ = {};
    api_ = make_api();
    // Needs a driver already owned by a shared_ptr; otherwise shared_from_this throws. The weak
    // pointer lets the callback exist without keeping the driver alive.
    std::weak_ptr<AccountDriver> self = weak_self<AccountDriver>();
    api_->setWakeupCallback([self](int platform, int code, const std::string& info) {
        if (auto d = self.lock()) d->on_orka_wakeup(platform, code, info);
    });
    engine::Director::instance().scheduler().schedule(this, kWakeupKey, [this](double) { check_wake_up(); },
                                                      kWakeupInterval);
}

// Removes the wake-up poll alone; the record and the wrapper stay usable.
void AccountDriver::on_unload() { engine::Director::instance().scheduler().unschedule(this, kWakeupKey); }

void AccountDriver::on_orka_wakeup(int platform, int ret_code, const std::string&) {
    // There is one slot: a second result before the next poll replaces the first.
    wakeup_info_.platform = platform;
    wakeup_info_.callback_flag = ret_code;
    wakeup_info_.awakened = true;
}

void AccountDriver::check_wake_up() {
    if (!wakeup_info_.awakened || !api_) return;
    // Taken before the call below, so a result that arrives during it waits for the next poll
    // instead of being lost.
    wakeup_info_.awakened = false;
    const int platform = wakeup_info_.platform;
    switch (wakeup_info_.callback_flag) {
    case eFlag_UrlLogin: api_->url_login(platform); break;
    case eFlag_NeedSelectAccount: api_->need_select_account(platform); break;
    case eFlag_NeedLogin: api_->need_login(platform); break;
    // Any other code is used up without an action.
    default: break;
    }
}

void AccountDriver::read_or_create_account_data() {
    if (auto record = load_account_data()) {
        account_data_ = *record;
        return;
    }
    // Logged only if a file exists in either generation, so a first start, which has none, stays
    // quiet.
    const std::string path = FileManipulator::getInstance().pathFor(kFileName);
    if (engine::FileUtils::is_file(path) || engine::FileUtils::is_file(path + ".bak"))
        engine::log("account file unreadable in both generations: a new device account is made");
    init_account_data();
}

void AccountDriver::init_account_data() {
    // Starts from an empty record, so server accounts, login type and unknown fields of an earlier
    // one are gone before the save.
    account_data_ = {};
    account_data_.fast_account = get_device_id();
    account_data_.device_imei = get_device_imei();
    save_account_data();
}

bool AccountDriver::save_account_data() const {
    const AccountData& d = account_data_;
    Value t = Value::record({{"tourist_server_account", d.tourist_server_account},
                             {"Yoki_server_account", d.Yoki_server_account},
                             {"MV_server_account", d.MV_server_account},
                             {"login_type", d.login_type},
                             {"fast_account", d.fast_account},
                             {"device_imei", d.device_imei}});
    // Set after the known fields, so on an equal key the entry from unknown would win; record_of
    // keeps known keys out of it.
    d.unknown.as_table().for_each([&](const Value& k, const Value& v) { t.set(k, v); });
    return FileManipulator::getInstance().writeToFile(kFileName, kFileName, t);
}

std::optional<AccountDriver::AccountData> AccountDriver::load_account_data() {
    const std::string path = FileManipulator::getInstance().pathFor(kFileName);
    // The test asks for a usable record, not just for text that parses, so a copy without its
    // device ids is refused too.
    auto copy = engine::FileUtils::read_whole(path, [](const std::string& t) { return record_of_text(t).has_value(); });
    if (!copy) return std::nullopt;
    if (copy->from != path) engine::log("account file " + path + " is unreadable; " + copy->from + " is read");
    std::vector<std::string> faults;
    // Read again with a fault list, so faults are logged for the accepted copy alone and not for
    // one that was turned down.
    auto record = record_of_text(copy->text, &faults);
    for (const std::string& fault : faults) engine::log("account file " + copy->from + ": " + fault + "; read as its default");
    return record;
}

std::string AccountDriver::get_device_id() { return JavaUtils::get_device_id(); }

std::string AccountDriver::get_device_imei() { return JavaUtils::get_imei(); }

std::optional<std::string> AccountDriver::guid_of(const Value& answer) {
    Value guid = answer.is_table() ? answer.get("guid") : Value();
    // The guid may come as a text or a whole number; 1234 becomes "1234", so both forms pass
    // through the same check.
    std::string id = guid.is_string() ? guid.as_string() : guid.is_integer() ? guid.to_string() : std::string();
    if (!AppGlobals::is_file_safe_id(id)) {
        engine::log("server login answered without a usable guid");
        return std::nullopt;
    }
    return id;
}

void AccountDriver::set_social_head(std::function<void()> update) { social_head() = std::move(update); }

// With no hook set this is just a log line, and the login that called it goes on.
void AccountDriver::update_social_head() {
    if (social_head()) social_head()();
    else engine::log("global_set_user_social_head is not available yet");
}
