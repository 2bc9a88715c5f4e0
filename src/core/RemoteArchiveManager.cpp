/*
 * Keeps the player's save and its cloud copy in step, with the copy held as one text of up to nine
 * sections. load fetches the text, on_fetched parses it into cache_, and cloud_contrast_local lets
 * the save that was created earlier win: either the local one is uploaded or apply_to_local
 * overwrites it and writes it out. save is refused until that decision has set in_sync_. clear
 * ends a login by raising generation_, which makes answers to earlier fetches stale. build_section
 * and replace_section must agree on the position of every value, since the text carries no names.
 */
#include "core/RemoteArchiveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "UI/Layer/CommunicatingMask.h"
#include "core/AccountDriver.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

// The order here is the order in the text, both written and read. Inserting or moving a name would
// shift the values of copies already stored, and create_timestamp must stay first because
// cloud_contrast_local reads position 0.
constexpr const char* kBaseNumbers[] = {"create_timestamp", "player_addition_max_power", "player_jewel",
                                        "player_gold",      "num_sign",                  "last_sign_day",
                                        "num_wheel",        "last_wheel_day"};
constexpr const char* kBaseFlags[] = {"today_is_sign", "today_is_wheel"};
constexpr const char* kWeekNumbers[] = {"conch_count", "conch_once_num", "today_challenge_num", "lase_challenge_day",
                                        "lase_challenge_week"};
// Bag records before this one (the one-day items) are not carried.
constexpr int64_t kFirstCarriedBagRecord = 5;

Player& player() { return Player::getInstance(); }

// Flags travel as 1 and 0. Any other type gives nothing, which ends the section being built.
std::optional<double> number(const Value& v) {
    if (v.is_number()) return v.to_number();
    if (v.is_bool()) return v.as_bool() ? 1 : 0;
    return std::nullopt;
}

bool is_true(const Value& v) { return v.is_bool() && v.as_bool(); }

// How many records of a list have is_get, counted from the first up to the first without it;
// nothing when the list is missing.
std::optional<double> taken_count(const Value& list) {
    if (!list.is_table()) return std::nullopt;
    double n = 0;
    for (int64_t i = 1, len = list.len(); i <= len && is_true(list.get(i).get("is_get")); ++i) ++n;
    return n;
}

// Marks the first count records and leaves the rest untouched: count 2 on five records sets
// records 1 and 2. A count past the end stops at the last record, and a negative one marks
// nothing.
void set_taken(const Value& list, double count) {
    for (int64_t i = 1, len = list.len(); i <= len && i <= count; ++i) list.get(i).set("is_get", true);
}

// Values 1..n of a section; a value the section lacks is 0.
// A value comes in as a save file holds it: a count past the most (an older version let gold
// grow past it) is kept at the most, so the next start does not read it back as none.
constexpr double kLatestTime = 253402300799;  // the last second of the year 9999
double value_at(const RemoteArchiveManager::Section& s, std::size_t i, double most = GameKernel::kMaxSavedCount) {
    return i < s.size() ? std::clamp(s[i], 0.0, most) : 0;
}
// Unlike value_at, a missing value stays missing, so the caller can leave the local flags alone
// instead of taking it for 0.
std::optional<double> maybe_at(const RemoteArchiveManager::Section& s, std::size_t i) {
    if (i < s.size()) return s[i];
    return std::nullopt;
}

// An earlier version wrote an amount with its fraction ("1234.5"): it is read as its whole part,
// the value the text carries now.
std::optional<double> whole_number(const std::string& piece) {
    // "1234.5" splits into "1234" and "5"; without a point, substr takes the whole text. "1234."
    // is refused for its empty fraction.
    const std::size_t point = piece.find('.');
    const std::string whole = piece.substr(0, point);
    if (point != std::string::npos) {
        const std::string fraction = piece.substr(point + 1);
        if (fraction.empty() || fraction.size() > 17 || fraction.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
    }
    // A leading minus is not counted as a digit, so "-12" has two and "-" has none. At most 15
    // digits are taken, which a double holds exactly.
    std::size_t digits = whole.size() - (!whole.empty() && whole[0] == '-');
    if (digits == 0 || digits > 15) return std::nullopt;
    for (std::size_t i = whole.size() - digits; i < whole.size(); ++i)
        if (whole[i] < '0' || whole[i] > '9') return std::nullopt;
    // Only an optional minus and 1 to 15 digits are left here, so stod cannot throw.
    return std::stod(whole);
}

bool is_device_id(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The cast matters: isalnum is undefined for a negative char.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

std::string number_text(double v) {
    // Whole values below 9e15 are written without point or exponent. The finite test comes first
    // because converting infinity or NaN to an integer is undefined. Other values get 17
    // significant digits, enough to read the same double back.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

RemoteArchiveManager& RemoteArchiveManager::getInstance() {
    static RemoteArchiveManager manager;
    return manager;
}

void RemoteArchiveManager::log(const std::string& text) { JavaUtils::log(engine::kLogTag, text); }

// ---- the text ----

std::string RemoteArchiveManager::serialize(const Section& values, const std::string& delimiter) {
    // The delimiter follows each value, the last one included: 3 and 7 with "," give "3,7,".
    std::string out;
    for (double v : values) out += number_text(v) + delimiter;
    return out;
}

std::vector<std::string> RemoteArchiveManager::deserialize(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    // An empty delimiter would match at the same place for ever.
    if (delimiter.empty()) return pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(delimiter, start)) != std::string::npos; start = at + delimiter.size())
        pieces.push_back(text.substr(start, at - start));
    // Text after the last delimiter counts only when there is some, so "3,7," and "3,7" both give
    // two pieces. An empty piece in the middle, as in "3,,7", is kept, and parse refuses it as a
    // number.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

// The text is taken whole or not at all: one bad value refuses everything, so no half-read archive
// reaches the cache. Fewer than nine sections are accepted.
std::optional<RemoteArchiveManager::Archive> RemoteArchiveManager::parse(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Archive> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxText) return fail("the text is " + std::to_string(text.size()) + " bytes long");
    std::vector<std::string> sections;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
        sections.push_back(text.substr(start, at - start));
    // What follows the last bar is a section even when empty, so "1,2||" gives three sections, the
    // last two empty.
    sections.push_back(text.substr(start));
    if (sections.size() > kSections) return fail("more than nine sections");
    Archive archive;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        std::vector<std::string> pieces = deserialize(sections[s]);
        Section values;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The eleventh base value is the device id. It is kept out of the numbers, so
            // positions 0 to 9 stay those of the names above; a shorter base section leaves the id
            // unset.
            if (s == 0 && i == 10) {
                if (!is_device_id(pieces[i])) return fail("the device id \"" + pieces[i] + "\" is not an id");
                archive.device_imei = pieces[i];
                continue;
            }
            if (s == 0 && i > 10) return fail("the base section has more than eleven values");
            auto v = whole_number(pieces[i]);
            if (!v) return fail("value " + std::to_string(i + 1) + " of section " + std::to_string(s + 1) +
                                " is not a whole number: \"" + pieces[i] + "\"");
            values.push_back(*v);
        }
        archive.sections.push_back(std::move(values));
    }
    return archive;
}

std::optional<std::string> RemoteArchiveManager::local_device_imei() {
    auto record = AccountDriver::load_account_data();
    if (!record) return std::nullopt;
    return record->device_imei;
}

// Lists one section's values in their fixed positions. Each case stops at the first value that is
// missing or of the wrong type, because skipping it would move the later ones into wrong
// positions. The short section that results reads back with 0 for most of the missing values.
RemoteArchiveManager::Section RemoteArchiveManager::build_section(int section) const {
    Section out;
    // The text holds whole numbers only: an amount's fraction stays in the local save, so the
    // copy can be read back.
    auto add = [&out](std::optional<double> v) {
        if (v) out.push_back(std::trunc(*v));
        return v.has_value();
    };
    Player& p = player();
    switch (section) {
    case BASE: {
        const Value& base = p.get_player_base_data();
        // The type is tested before number is called, since number would also accept a boolean as
        // 1 or 0.
        for (const char* f : kBaseNumbers)
            if (!add(base.get(f).is_number() ? number(base.get(f)) : std::nullopt)) return out;
        for (const char* f : kBaseFlags)
            if (!add(base.get(f).is_bool() ? number(base.get(f)) : std::nullopt)) return out;
        return out;
    }
    case ACHIVEMENT: {
        const Value& list = p.get_player_achv_info_vector();
        // Two values per achievement, the stages taken and then the finish count: record 1 fills
        // positions 0 and 1, record 2 fills 2 and 3.
        for (int64_t i = 1, n = list.len(); i <= n; ++i)
            if (!add(taken_count(list.get(i).get("stage_info_vector"))) ||
                !add(number(list.get(i).get("finish_count"))))
                return out;
        return out;
    }
    case CARD:
    case SKIN: {
        const Value& list = section == CARD ? p.get_player_book_info_vector() : p.get_player_skin_info_vector();
        const char* field = section == CARD ? "is_get" : "is_unlock";
        for (int64_t i = 1, n = list.len(); i <= n; ++i)
            if (!add(list.get(i).get(field).is_bool() ? number(list.get(i).get(field)) : std::nullopt)) return out;
        return out;
    }
    case MISSION: {
        const Value& list = p.get_player_mission_info_vector();
        // Three values per mission, so the second one starts at position 3.
        for (int64_t i = 1, n = list.len(); i <= n; ++i)
            for (const char* f : {"max_score", "pass_count", "star_count"})
                if (!add(list.get(i).get(f).is_number() ? number(list.get(i).get(f)) : std::nullopt)) return out;
        return out;
    }
    case STAR_REWARD: add(taken_count(p.get_player_star_reward_info_vector())); return out;
    case ROLE: {
        const Value& list = p.get_player_role_info_vector();
        for (int64_t i = 1, n = list.len(); i <= n; ++i) {
            Value r = list.get(i);
            if (!r.get("is_unlock").is_bool()) return out;
            // One number carries both facts: a locked role is 0, an unlocked one its level. That
            // is why replace_section can unlock by level > 0.
            if (!add(is_true(r.get("is_unlock")) ? number(r.get("role_level")) : 0.0)) return out;
        }
        return out;
    }
    case BAG: {
        const Value& list = p.get_player_bag_info_vector();
        // Carried records start at position 0 of the section, so record 5 lands there and record 6
        // at position 1.
        for (int64_t i = kFirstCarriedBagRecord, n = list.len(); i <= n; ++i)
            if (!add(list.get(i).get("item_num").is_number() ? number(list.get(i).get("item_num")) : std::nullopt))
                return out;
        return out;
    }
    case WEEK_GAME: {
        const Value& week = p.get_player_weekly_challenge_info();
        // The two reward counts take positions 0 and 1, which is why the named numbers are read
        // back from position 2 on.
        if (!add(taken_count(week.get("today_reward_info"))) || !add(taken_count(week.get("week_reward_info"))))
            return out;
        for (const char* f : kWeekNumbers)
            if (!add(week.get(f).is_number() ? number(week.get(f)) : std::nullopt)) return out;
        return out;
    }
    default: return out;
    }
}

std::string RemoteArchiveManager::build_text() {
    // Without a creation time the base section would stop at its first value and go out empty, so
    // a missing one is set to the present time.
    Value& base = player().get_player_base_data();
    if (!base.get("create_timestamp").is_number())
        base.set("create_timestamp", engine::Clock::instance().now_seconds());
    std::string text;
    for (int s = 1; s <= kSections; ++s) {
        Section values = build_section(s);
        cache_[s - 1] = values;
        text += serialize(values);
        // The id is added only after ten complete values, because parse knows it by its position.
        // After nine values it would be read as the tenth number and refused. "0" stands for no
        // local id.
        if (s == BASE && values.size() == 10) text += local_device_imei().value_or("0") + ",";
        text += "|";
    }
    // The bar after the last section is dropped; with nine bars parse would count ten sections and
    // refuse the text.
    text.pop_back();
    return text;
}

// ---- load, rule, save ----

void RemoteArchiveManager::clear() {
    // The state of the login is forgotten, but uploading_ is kept, since a request may still be
    // out and its answer resets the flag. Waiting load callbacks also stay in waiting_ and get
    // FAILURE when their fetch returns.
    for (auto& s : cache_) s.reset();
    in_sync_ = false;
    loaded_ = false;
    cloud_device_imei_.reset();
    upload_waiting_.clear();
    upload_again_ = false;
    // A fetch that is still out carries the old number, so on_fetched will not apply its text to
    // the next login.
    ++generation_;
}

void RemoteArchiveManager::load(Callback on_load_finish) {
    // The callback runs here, before load returns. No new fetch is made until clear lowers the
    // flag.
    if (in_sync_) {
        log("已与云端完成同步存档");
        if (on_load_finish) on_load_finish(ALREADY_SYNC);
        return;
    }
    // The copy is kept by list position: these lists would write it without those records, or
    // write its values into the wrong ones.
    if (GameKernel::getInstance().keeps_unknown_records()) {
        log("下载存档失败: the save holds records the game's tables do not know; the cloud copy is left as it is");
        if (on_load_finish) on_load_finish(FAILURE);
        return;
    }
    // A fetch of an earlier sign-in that is still out belongs to that account: this one asks anew.
    auto [waiting, first] = waiting_.try_emplace(generation_);
    waiting->second.push_back(std::move(on_load_finish));
    // Only the caller that created the entry sends a request. Later loads of the same generation
    // share its answer: three loads make one fetch and three callbacks.
    if (!first) return;
    // The answer's handler keeps this copy, so the mask that is hidden belongs to the one shown,
    // even if ui_ or the running scene has changed by then.
    Ui ui = ui_;
    if (!ui.show_mask) {
        CommunicatingMask::OnScene mask = CommunicatingMask::on_running_scene();
        ui.show_mask = mask.show;
        ui.hide_mask = mask.hide;
    }
    ui.show_mask();
    const unsigned long generation = generation_;
    RPC::get_instance().call("TAMO/account/loadArchive", Value::list({AppGlobals::instance().player_id()}),
                             [this, generation, ui](int status, const Value& result, const std::string&) {
                                 if (status != RPC::RPC_CALL_SUCCESS) {
                                     ui.hide_mask();
                                     on_fetched(generation, status, nullptr);
                                     return;
                                 }
                                 // Nil and text go on; any other type fails the load before
                                 // to_string could turn it into something to parse.
                                 if (!result.is_nil() && !result.is_string()) {
                                     log("下载存档失败: the answer is not an archive text");
                                     ui.hide_mask();
                                     on_fetched(generation, RPC::RPC_CALL_FAILURE, nullptr);
                                     return;
                                 }
                                 const std::string text = result.to_string();
                                 // On success the mask is hidden last, so it still covers the
                                 // comparison, the write-back and the callbacks.
                                 on_fetched(generation, status, &text);
                                 ui.hide_mask();
                             });
}

void RemoteArchiveManager::on_fetched(unsigned long generation, int status, const std::string* text) {
    // The generation is tested before anything else, so a late answer changes no state of the
    // present login and only releases its own waiting callbacks. The status comes next because
    // text is null on failure.
    if (generation != generation_) {
        log("下载存档失败: the answer belongs to an earlier login");
        finish_load(generation, FAILURE);
        return;
    }
    if (status != RPC::RPC_CALL_SUCCESS) {
        log("下载存档失败");
        finish_load(generation, FAILURE);
        return;
    }
    if (text->empty()) {
        // The flag must be up before save, which otherwise refuses. Success is reported without
        // waiting for the upload to be answered.
        in_sync_ = loaded_ = true;
        log("不存在云端存档自动将本地存档上传云端");
        save(nullptr);
        finish_load(generation, SUCCESS);
        return;
    }
    std::string error;
    std::optional<Archive> archive = parse(*text, &error);
    if (!archive) {
        log("下载存档失败: " + error);
        finish_load(generation, FAILURE);
        return;
    }
    // Sections absent from the text are emptied, so values of an earlier fetch are not applied.
    // With four sections, entries 0 to 3 are filled and 4 to 8 reset, and apply_to_local leaves
    // the local data of the latter alone. A section that is present but empty is applied, mostly
    // as zeros.
    for (int s = 0; s < kSections; ++s) {
        if (s < static_cast<int>(archive->sections.size())) cache_[s] = archive->sections[s];
        else cache_[s].reset();
    }
    cloud_device_imei_ = archive->device_imei;
    loaded_ = true;
    finish_load(generation, cloud_contrast_local());
}

void RemoteArchiveManager::finish_load(unsigned long generation, int result) {
    auto it = waiting_.find(generation);
    if (it == waiting_.end()) return;
    // The callbacks are moved out and the entry erased before any of them runs, so one that calls
    // load again starts a new fetch instead of joining a finished one.
    std::vector<Callback> waiting = std::move(it->second);
    waiting_.erase(it);
    for (const Callback& cb : waiting)
        if (cb) cb(result);
}

// The earlier creation time wins. Local 100 against server 200 uploads the local save; local 300
// against server 200 overwrites it. With equal times the local save wins only if both device ids
// are known and match.
int RemoteArchiveManager::cloud_contrast_local() {
    if (!loaded_) return FAILURE;
    const double now = static_cast<double>(engine::Clock::instance().now_seconds());
    Value& base = player().get_player_base_data();
    // A save without a creation time counts as made now, so it loses to a cloud copy with an
    // earlier time.
    if (!base.get("create_timestamp").is_number()) base.set("create_timestamp", now);
    const double local_time = base.get("create_timestamp").to_number();
    // A copy without a time counts as made now, so an older local save wins over it.
    const double server_time = cache_[BASE - 1] && !cache_[BASE - 1]->empty() ? (*cache_[BASE - 1])[0] : now;
    const std::optional<std::string> local_id = local_device_imei();
    const bool same_device = local_id && cloud_device_imei_ && *local_id == *cloud_device_imei_;
    log("本地存档创建时间: " + number_text(local_time) + " 服务器存档创建时间: " + number_text(server_time));
    if (local_time < server_time || (local_time == server_time && same_device)) {
        log(local_time < server_time ? "本地存档上传更新到服务器存档" : "device_imei本地存档上传更新到服务器存档");
        in_sync_ = true;
        save(nullptr);
        return SUCCESS;
    }
    log(local_time > server_time ? "服务器存档覆盖本地存档" : "device_imei服务器存档覆盖本地存档");
    apply_to_local();
    return COVER_LOCAL;
}

// Before the first comparison an upload could overwrite a cloud copy that ought to win, so the
// call is refused and the callback told at once.
void RemoteArchiveManager::save(Callback on_save_finish) {
    if (!in_sync_) {
        log("没完成同步导致上传失败");
        if (on_save_finish) on_save_finish(FAILURE);
        return;
    }
    upload_waiting_.push_back(std::move(on_save_finish));
    // One upload runs at a time. Three saves made while it is out lead to a single further upload,
    // whose text is built only then and so holds the latest data.
    if (uploading_) {
        upload_again_ = true;
        return;
    }
    upload();
}

void RemoteArchiveManager::upload() {
    uploading_ = true;
    upload_again_ = false;
    // Only the callbacks waiting now belong to the text built below; later ones wait for the next
    // upload. The explicit clear is there because a moved-from vector has no guaranteed content.
    std::vector<Callback> waiting = std::move(upload_waiting_);
    upload_waiting_.clear();
    const std::string text = build_text();
    RPC::get_instance().call("TAMO/account/archive", Value::list({AppGlobals::instance().player_id(), text}),
                             [this, waiting](int status, const Value&, const std::string&) {
                                 // Lowered before the callbacks run, so a save made from one of
                                 // them starts an upload directly. That upload lowers
                                 // upload_again_ itself, so the last line does not send a second
                                 // one.
                                 uploading_ = false;
                                 if (status != RPC::RPC_CALL_SUCCESS) log("上传失败");
                                 else
                                     for (const Callback& cb : waiting)
                                         if (cb) cb(SUCCESS);
                                 // clear lowers both flags, so nothing follows for a login that
                                 // has ended in the meantime.
                                 if (upload_again_ && in_sync_) upload();
                             });
}

// ---- the write-back ----

void RemoteArchiveManager::apply_to_local() {
    if (!loaded_) return;
    in_sync_ = true;
    // All sections are replaced in memory before the first write, so each write sees the complete
    // new state.
    for (int s = 1; s <= kSections; ++s)
        if (cache_[s - 1]) replace_section(s, *cache_[s - 1]);
    GameKernel& k = GameKernel::getInstance();
    k.write_player_base_data();
    k.write_player_achv_data();
    k.write_player_book_data();
    k.write_player_mission_data();
    k.write_player_star_reward_data();
    k.write_player_role_data();
    k.write_player_bag_data();
    k.write_player_skin_data();
    k.write_player_weekly_challenge_data();
    // Section data has no part of its own in the text, but replacing the missions may have enabled
    // some sections.
    k.write_player_section_data();
}

// The reverse of build_section: each position read here must match the one written there. A value
// past the end of a short section reads as 0, except for the reward counts, which are then left as
// they are.
void RemoteArchiveManager::replace_section(int section, const Section& v) {
    Player& p = player();
    switch (section) {
    case BASE: {
        Value& base = p.get_player_base_data();
        // The creation time has its own upper bound; the other numbers share the limit for saved
        // counts.
        for (std::size_t i = 0; i < std::size(kBaseNumbers); ++i)
            base.set(kBaseNumbers[i], value_at(v, i, i == 0 ? kLatestTime : GameKernel::kMaxSavedCount));
        // The two flags follow the eight numbers, at positions 8 and 9. Only exactly 1 means true.
        base.set("today_is_sign", value_at(v, 8) == 1);
        base.set("today_is_wheel", value_at(v, 9) == 1);
        return;
    }
    case ACHIVEMENT: {
        const Value& list = p.get_player_achv_info_vector();
        for (int64_t i = 1, n = list.len(); i <= n; ++i) {
            Value a = list.get(i);
            // Achievement 3 has its taken count at position 4 and its finish count at position 5.
            a.set("finish_count", value_at(v, 2 * i - 1));
            if (auto taken = maybe_at(v, 2 * i - 2)) set_taken(a.get("stage_info_vector"), *taken);
        }
        return;
    }
    case CARD:
    case SKIN: {
        const Value& list = section == CARD ? p.get_player_book_info_vector() : p.get_player_skin_info_vector();
        const char* field = section == CARD ? "is_get" : "is_unlock";
        for (int64_t i = 1, n = list.len(); i <= n; ++i) list.get(i).set(field, value_at(v, i - 1) == 1);
        return;
    }
    case MISSION: {
        const Value& list = p.get_player_mission_info_vector();
        const int64_t n = list.len();
        int64_t passed = 0;
        for (int64_t i = 1; i <= n; ++i) {
            Value m = list.get(i);
            // Mission 2 reads positions 3, 4 and 5.
            const double score = value_at(v, 3 * i - 3), pass = value_at(v, 3 * i - 2), stars = value_at(v, 3 * i - 1);
            // The pass count alone decides whether a mission was played; without it the score and
            // stars are dropped to 0.
            const bool played = pass != 0;
            m.set("is_enable", played);
            m.set("is_move_action", !played);
            m.set("max_score", played ? score : 0);
            m.set("pass_count", played ? pass : 0);
            m.set("is_pass", played);
            m.set("star_count", played ? stars : 0);
            if (played && stars == 3) m.set("is_max_star", true);
            if (played) ++passed;
        }
        // The count of passed missions is used as the position of the last one, which relies on
        // passes running without a gap from the first. Five passed missions open the sixth; when
        // all are passed there is none left to open.
        if (passed < n) list.get(passed + 1).set("is_enable", true);
        if (passed == 0) return;
        Value level = Mission_Data::getInstance().get_mission_info_by_level(static_cast<int>(passed));
        if (!level.is_table()) return;
        p.set_player_mission_is_pass(level.get("mission_id").to_string());
        const Value& sections = p.get_player_section_info_vector();
        const int64_t last = level.get("mission_section").to_int(0);
        // Opens each section up to that of the last passed mission, within the list. A mission
        // without a section number gives 0 and opens none.
        for (int64_t i = 1; i <= last && i <= sections.len(); ++i) sections.get(i).set("is_enable", true);
        return;
    }
    case STAR_REWARD:
        if (auto taken = maybe_at(v, 0)) set_taken(p.get_player_star_reward_info_vector(), *taken);
        return;
    case ROLE: {
        const Value& list = p.get_player_role_info_vector();
        for (int64_t i = 1, n = list.len(); i <= n; ++i) {
            const double level = value_at(v, i - 1);
            list.get(i).set("is_unlock", level > 0);
            // A locked role goes back to level 1: values 3 and 0 give an unlocked role at level 3
            // and a locked one at level 1.
            list.get(i).set("role_level", level > 0 ? level : 1);
        }
        return;
    }
    case BAG: {
        const Value& list = p.get_player_bag_info_vector();
        // Undoes the offset of the build: record 5 reads position 0, and the records before it
        // keep their local counts.
        for (int64_t k = kFirstCarriedBagRecord, n = list.len(); k <= n; ++k)
            list.get(k).set("item_num", value_at(v, k - kFirstCarriedBagRecord));
        return;
    }
    case WEEK_GAME: {
        const Value& week = p.get_player_weekly_challenge_info();
        if (auto taken = maybe_at(v, 0)) set_taken(week.get("today_reward_info"), *taken);
        if (auto taken = maybe_at(v, 1)) set_taken(week.get("week_reward_info"), *taken);
        // The named numbers start at position 2, after the two reward counts.
        for (std::size_t i = 0; i < std::size(kWeekNumbers); ++i) week.set(kWeekNumbers[i], value_at(v, i + 2));
        return;
    }
    default: return;
    }
}
