// Writes a prepared profile into a data folder for the account that the game's next start signs
// in with (the device's tourist account; a first use signs the tourist in at the game server of
// that folder, as the start button would), through the game's own save code.
//
//   make_profile --data-dir D [--server URL] [--login marlo|yoki] [--now T] [--seed S] [--passed N]
//                [--stars S] [--gold G] [--jewels J] [--role ID ...] [--card ID ...]
//                [--item ID=COUNT ...] [--counter NAME=VALUE ...] [--weekly FIELD=N ...]
//                [--fails LEVEL=COUNT ...] [--base FIELD=VALUE ...] [--task ID=COUNT ...]
//                [--achv ID=COUNT ...] [--tutorial-done]
//
// --server signs in at that game server instead of the folder's own. --login signs in through the
// chat app's or the messenger's driver, as the folder's native_settings.json answers, for the game
// started with the same --login. --now sets the clock as the game's --now does, so the day
// counters belong to the day the game is then started on. --seed seeds the profile's draws (the
// day's tasks, a new tourist's avatar) as the game's --seed does; without it the seed is 1, so the
// same options always prepare the same profile and a session played from it replays.
// --role unlocks a role with its first skin, as earning that skin does in play.
// --fails sets how often a level has been failed in a row (the item offer comes after three).
// --counter sets a day counter of the profile as if the day had been used: num_share,
// today_is_sign, num_sign, today_is_wheel, num_luckygift_buy, is_buy_springsale (0 or 1 for the
// yes-or-no ones) and today_challenge_num (the weekly challenge's attempts).
// --weekly sets a whole-number field of the weekly-challenge record (today_challenge_num,
// go_to_play_times, add_friend_times, conch_count, conch_once_num, lase_challenge_day,
// lase_challenge_week); a stored day or week is then the last reset's.
// --base sets one saved field of the base record (true, false or a number), such as
// is_buy_fish_gift=false, is_create_lucky_gift=true, springsale_start_time=1800000000 or
// player_power=10.
// --task sets the count of one of the day's tasks, rolling the day's tasks first when the day of
// --now (default: the machine's clock) has none yet; --achv sets an achievement's running count.
// Gold, jewels and every count go up to 1000000000, the most a save file holds and is read back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AccountDriver.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/GameInit.h"
#include "core/GameKernel.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/Role_Data.h"
#include "core/TaskManager.h"
#include "core/TutorialManager.h"
#include "engine/base/NumberRange.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DirectoryLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/scene/Director.h"
#include "main/AppOptions.h"
#include "main/EmbeddedServer.h"
#include "main/ProcessStart.h"
#include "main/ProfileSession.h"

namespace {

struct Options {
    std::string data_dir;
    std::string server;
    int login = 0;  // the login platform; 0 the tourist
    double now = -1;  // the clock's seconds; below 0 the real clock
    uint64_t seed = 1;
    int passed = 0;
    bool tutorial_done = false;
    int stars = 3;
    double gold = -1, jewels = -1;
    std::vector<std::string> roles, cards;
    std::vector<std::pair<std::string, int>> items;
    std::vector<std::pair<std::string, int>> counters;
    std::vector<std::pair<std::string, int>> weekly;
    std::vector<std::pair<int, int>> fails;  // level, failure count
    std::vector<std::pair<std::string, engine::Value>> base;
    std::vector<std::pair<std::string, int>> tasks, achievements;
};

// The weekly record's whole-number fields, by name.
bool set_weekly(Player& p, const std::string& field, int n) {
    if (field == "today_challenge_num") p.set_player_weekly_challenge_today_challenge_num(n);
    else if (field == "go_to_play_times") p.set_player_weekly_challenge_go_to_play_times(n);
    else if (field == "add_friend_times") p.set_player_weekly_challenge_add_friend_times(n);
    else if (field == "conch_count") p.set_player_weekly_challenge_conch_count(n);
    else if (field == "conch_once_num") p.set_player_weekly_challenge_conch_once_num(n);
    else if (field == "lase_challenge_day") p.set_player_weekly_challenge_lase_challenge_day(n);
    else if (field == "lase_challenge_week") p.set_player_weekly_challenge_lase_challenge_week(n);
    else return false;
    return true;
}

// The day counters a prepared profile may set, by their field names.
bool set_counter(const std::string& name, int value) {
    Player& p = Player::getInstance();
    if (name == "num_share") p.set_num_share(value);
    else if (name == "today_is_sign") p.set_today_is_sign(value != 0);
    else if (name == "num_sign") p.set_num_sign(value);
    else if (name == "today_is_wheel") p.set_today_is_wheel(value != 0);
    else if (name == "num_luckygift_buy") p.set_num_luckygift_buy(value);
    else if (name == "is_buy_springsale") p.set_is_buy_springsale(value != 0);
    else if (name == "today_challenge_num") p.set_player_weekly_challenge_today_challenge_num(value);
    else return false;
    return true;
}

constexpr const char* kUsage =
    "usage: make_profile --data-dir D [--server URL] [--login marlo|yoki] [--now T] [--seed S] [--passed N] [--stars S] [--gold G] "
    "[--jewels J] [--role ID ...] [--card ID ...] [--item ID=COUNT ...] [--counter NAME=VALUE ...] [--weekly FIELD=N ...] [--fails LEVEL=COUNT ...] [--base FIELD=VALUE ...] [--task ID=COUNT ...] [--achv ID=COUNT ...] [--tutorial-done]\n";

int usage(const char* why) {
    std::fprintf(stderr, "make_profile: %s\n%s", why, kUsage);
    return 2;
}

bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// A whole count from lo up to the most a save file holds: the game reads a larger one back as
// absent, and a fraction of a coin or a level is nothing the game can give.
bool count_from(double lo, double n) { return n >= lo && n <= GameKernel::kMaxSavedCount && n == std::floor(n); }

// Runs the game's frames, from whose loop the server answers and the delayed steps arrive, until
// done() or `frames` have run.
void run_frames(int frames, const std::function<bool()>& done) {
    auto& http = engine::HttpClient::instance();
    for (int i = 0; i < frames && !done(); ++i) {
        http.wait(10);
        engine::Director::instance().step(1.0 / 60);
    }
}

// The account signed in: the device's stored tourist, else a new one; through a social login
// always anew. The folder's own server stays up while the profile is written, for the calls the
// sign-in makes.
std::string signed_in_account(const Options& o, std::unique_ptr<EmbeddedServer>& server) {
    std::string stored = ProfileSession::device_player("");
    if (o.login == 0 && stored != AppOptions::kLocalPlayerId) return stored;
    if (!o.server.empty()) {
        RPC::get_instance().set_endpoint(o.server);
    } else {
        std::string error;
        server = EmbeddedServer::start(engine::FileUtils::instance().writable_dir(), "", error);
        if (!server) {
            std::fprintf(stderr, "make_profile: the game server does not start: %s\n", error.c_str());
            return "";
        }
        RPC::get_instance().set_endpoint(server->endpoint());
    }
    std::shared_ptr<AccountDriver> driver = AccountManager::make_driver(o.login);
    AccountManager::getInstance().load_driver(driver);
    int done = 0;
    AccountManager::getInstance().login([&] { done = 1; }, [&] { done = -1; });
    run_frames(3000, [&] { return done != 0; });
    std::string id = done == 1 ? driver->get_server_account() : "";
    AccountManager::getInstance().load_driver(nullptr);
    return id;
}

void pass_levels(int passed, int stars) {
    Player& player = Player::getInstance();
    Mission_Data& missions = Mission_Data::getInstance();
    for (int level = 1; level <= passed; ++level) {
        const engine::Value row = missions.get_mission_info_by_level(level);
        if (!row.is_table()) break;
        const std::string id = row["mission_id"].as_string();
        player.set_player_mission_star_by_id(id, stars);
        player.set_player_mission_move_action(id, false);
        player.set_player_mission_is_pass(id);
        player.add_player_mission_pass_count(id);
    }
    // Sections the player has walked through have shown their padlock's opening; the section of
    // the level just opened still has it to show when that level is its first.
    const engine::Value next = missions.get_mission_info_by_level(passed + 1);
    const int next_section = next.is_table() ? next["mission_section"].to_int() : 0;
    const bool first_of_section = next.is_table() && missions.get_mission_level(1, next_section) == passed + 1;
    for (int section = 1; section <= 7; ++section)
        if (!(first_of_section && section == next_section)) player.set_player_section_is_animation(section, false);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tutorial-done") {
            o.tutorial_done = true;
            continue;
        }
        if (a == "--help" && argc == 2) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        double n = 0;
        if (!v) return usage(("a value is missing after " + a).c_str());
        ++i;
        if (a == "--data-dir") o.data_dir = v;
        else if (a == "--server") o.server = v;
        else if (a == "--now" && number(v, n) && n >= 0 && n <= AppOptions::kLatestNow) o.now = n;
        else if (a == "--seed" && engine::whole_number(v, o.seed)) continue;  // as the game reads its --seed
        else if (a == "--login" && AppOptions::login_platform_of(v) != 0) o.login = AppOptions::login_platform_of(v);
        else if (a == "--passed" && number(v, n) && count_from(0, n)) o.passed = static_cast<int>(n);
        else if (a == "--stars" && number(v, n) && count_from(0, n) && n <= 3) o.stars = static_cast<int>(n);
        else if (a == "--gold" && number(v, n) && count_from(0, n)) o.gold = n;
        else if (a == "--jewels" && number(v, n) && count_from(0, n)) o.jewels = n;
        else if (a == "--role") o.roles.push_back(v);
        else if (a == "--card") o.cards.push_back(v);
        else if (a == "--item") {
            const std::string item = v;
            const auto eq = item.find('=');
            if (eq == std::string::npos || !number(item.c_str() + eq + 1, n) || !count_from(1, n))
                return usage(("bad --item " + item).c_str());
            o.items.emplace_back(item.substr(0, eq), static_cast<int>(n));
        } else if (a == "--task" || a == "--achv") {
            const std::string count = v;
            const auto eq = count.find('=');
            if (eq == std::string::npos || !number(count.c_str() + eq + 1, n) || !count_from(0, n))
                return usage(("bad " + a + " " + count).c_str());
            (a == "--task" ? o.tasks : o.achievements).emplace_back(count.substr(0, eq), static_cast<int>(n));
        } else if (a == "--counter") {
            const std::string counter = v;
            const auto eq = counter.find('=');
            if (eq == std::string::npos || !number(counter.c_str() + eq + 1, n) || !count_from(0, n))
                return usage(("bad --counter " + counter).c_str());
            o.counters.emplace_back(counter.substr(0, eq), static_cast<int>(n));
        } else if (a == "--weekly") {
            const std::string field = v;
            const auto eq = field.find('=');
            if (eq == std::string::npos || !number(field.c_str() + eq + 1, n) || !count_from(-1, n))
                return usage(("bad --weekly " + field).c_str());
            o.weekly.emplace_back(field.substr(0, eq), static_cast<int>(n));
        } else if (a == "--fails") {
            const std::string fails = v;
            const auto eq = fails.find('=');
            double level = 0;
            if (eq == std::string::npos || !number(fails.substr(0, eq).c_str(), level) ||
                std::fabs(level) > GameKernel::kMaxSavedCount || !number(fails.c_str() + eq + 1, n) || !count_from(0, n))
                return usage(("bad --fails " + fails).c_str());
            o.fails.emplace_back(static_cast<int>(level), static_cast<int>(n));
        } else if (a == "--base") {
            const std::string field = v;
            const auto eq = field.find('=');
            const std::string name = field.substr(0, eq == std::string::npos ? 0 : eq), text = field.substr(eq + 1);
            if (eq == std::string::npos || name.empty()) return usage(("bad --base " + field).c_str());
            if (text == "true" || text == "false") o.base.emplace_back(name, engine::Value(text == "true"));
            else if (number(text.c_str(), n)) o.base.emplace_back(name, engine::Value(n));
            else return usage(("bad --base " + field).c_str());
        } else return usage(("bad option or value: " + a + " " + v).c_str());
    }
    if (o.data_dir.empty()) return usage("--data-dir is required");

    // Made first, so it outlives the game's modules that schedule on it.
    engine::Director::instance();
    if (o.now >= 0) engine::Clock::instance().set_source([now = o.now] { return now; });
    ProcessRandom::seed_for_replay(o.seed);
    auto& files = engine::FileUtils::instance();
    files.set_package_root(SOURCE_ROOT);
    std::string why;
    if (!files.set_writable_dir(o.data_dir, &why)) return usage(("the data folder " + files.writable_dir() + " " + why).c_str());
    // A game running on the folder would write its own profile over the prepared one.
    engine::DirectoryLock lock;
    if (!lock.acquire(files.writable_dir(), why)) {
        std::fprintf(stderr, "make_profile: the data folder %s %s\n", files.writable_dir().c_str(), why.c_str());
        return 1;
    }
    ProcessStart::set_search_paths();
    GameInit::getInstance().load_game_module();
    GameInit::getInstance().init_game();
    std::vector<std::string> first_skins;
    for (const auto& role : o.roles) {
        const auto skin = Role_Data::getInstance().get_first_skin_id_by_role_id(role);
        if (!skin) return usage(("no role " + role).c_str());
        first_skins.push_back(*skin);
    }

    std::unique_ptr<EmbeddedServer> server;
    const std::string id = signed_in_account(o, server);
    if (id.empty()) {
        std::fprintf(stderr, "make_profile: the %s could not sign in\n", o.login ? "social login" : "tourist");
        return 1;
    }
    std::string error;
    if (!ProfileSession::sign_in(id, error)) {
        std::fprintf(stderr, "make_profile: %s\n", error.c_str());
        return 1;
    }
    // The sign-in's later steps land in the profile as in the game: a new tourist takes the
    // avatar and the name it registered with a second on, a social login its platform's.
    run_frames(90, [] { return false; });
    run_frames(3000, [] { return engine::HttpClient::instance().pending() == 0; });
    Player& player = Player::getInstance();
    // Ids and fields the profile has no place for are refused before anything changes.
    for (const auto& card : o.cards)
        if (!player.get_player_book_info_by_id(engine::Value(card)).is_table()) return usage(("no card " + card).c_str());
    for (const auto& item : o.items) {
        const bool kept = item.first == "item_01" || item.first == "item_02" || item.first == "item_03";
        if (!kept && !player.get_player_bag_info_by_id(engine::Value(item.first)).is_table())
            return usage(("no item " + item.first).c_str());
    }
    for (const auto& [field, value] : o.base)
        if (!GameKernel::base_field_holds(field, value)) return usage(("no base field " + field + " takes that value").c_str());
    pass_levels(o.passed, o.stars);
    if (o.gold >= 0) player.set_player_gold(o.gold);
    if (o.jewels >= 0) player.add_player_jewel(o.jewels - player.get_player_jewel());
    // As the game unlocks a role: by earning its first skin.
    for (const auto& skin : first_skins) player.unlock_skin_with_role(skin);
    for (const auto& card : o.cards) player.set_player_book_is_get(card);
    for (const auto& [item, count] : o.items) player.add_player_bag_info_by_id(item, count);
    for (const auto& [name, value] : o.counters)
        if (!set_counter(name, value)) return usage(("no day counter " + name).c_str());
    for (const auto& [field, n] : o.weekly)
        if (!set_weekly(player, field, n)) return usage(("no weekly field " + field).c_str());
    for (const auto& [level, count] : o.fails) {
        const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
        if (!row.is_table()) return usage(("no level " + std::to_string(level) + " for --fails").c_str());
        player.set_player_mission_fail_times(row["mission_id"].as_string(), count);
    }
    for (const auto& [field, value] : o.base) player.init_base_field(field, value);
    if (!o.tasks.empty()) TaskManager::getInstance().check_day(engine::Clock::instance().now_seconds());
    for (const auto& [task, count] : o.tasks) {
        if (!player.get_player_daily_task_finish_count_by_id(task)) return usage(("no daily task " + task).c_str());
        player.set_player_daily_task_finish_count_by_id(task, count);
    }
    for (const auto& [achv, count] : o.achievements) {
        if (!player.get_player_achv_finish_count_by_id(achv)) return usage(("no achievement " + achv).c_str());
        player.set_player_achv_finish_count_by_id(achv, count);
    }
    GameKernel::getInstance().writePlayerAllData();
    if (o.tutorial_done) {
        GameInit::getInstance().start_guides();
        TutorialManager::get_instance().record_all_done();
    }
    std::printf("%s\n", ProfileSession::profile_json().c_str());
    // As the game ends a run: a profile that did not reach the disk is a failure, naming its files.
    engine::SaveQueue::flush();
    const auto failed = engine::FileUtils::failed_writes();
    for (const std::string& file : failed) std::fprintf(stderr, "make_profile: could not write %s\n", file.c_str());
    return failed.empty() ? 0 : 1;
}
