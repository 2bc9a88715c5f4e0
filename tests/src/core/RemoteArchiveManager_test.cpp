/*
 * Exchanges a text copy of the player's save with a scripted server and checks which side wins,
 * what is uploaded and what the local files hold afterwards. Most tests take the local text,
 * replace a few values, serve the result as the answer to the fetch, run a load and read the
 * player back. Some then sign in again, so that the values come from the files and not from
 * memory. The manager and the player are singletons: a manager that is in step does not fetch
 * again, so the loops clear it before each case.
 */
#include "core/RemoteArchiveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "GameEx/Foundations/LevelSession.h"
#include "UI/Layer/AboutLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AccountDriver.h"
#include "core/AppGlobals.h"
#include "core/AccountDriverTourist.h"
#include "core/AccountManager.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "main/LevelRunner.h"
#include "support/ScriptedRpc.h"

using engine::Value;

namespace {

constexpr const char* kLoad = "account/loadArchive";
constexpr const char* kUpload = "account/archive";

// Empty pieces are kept, so a text that ends with the separator gives an empty last piece: "1,2,"
// becomes "1", "2" and "". Because of that, join with the same separator restores the text
// exactly.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == at) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, char with) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, with) : "") + parts[i];
    return out;
}

// Runs each test with the tourist account driver, a cleared manager and an upload that succeeds
// unless the test holds it. The clean-up goes in the reverse order of the set-up, because the
// singletons outlive the test and would carry their state into the next one.
class ArchiveTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
        manager().clear();
        answer(kUpload, R"({"errCode": 0, "result": null})");
    }
    void TearDown() override {
        manager().clear();
        AccountManager::getInstance().load_driver(nullptr);
        ScriptedRpcTest::TearDown();
    }
    static RemoteArchiveManager& manager() { return RemoteArchiveManager::getInstance(); }
    static Player& player() { return Player::getInstance(); }
    static std::string device() { return AccountDriver::load_account_data()->device_imei; }
    // Runs the manager's asynchronous load to its end and returns the code its callback received.
    // The result stays -1 if the callback did not run by the time settle returns.
    int load() {
        int result = -1;
        manager().load([&](int r) { result = r; });
        settle();
        return result;
    }
    // The local text with its base values replaced: index (0-based) -> text.
    std::string local_text_with(std::map<std::size_t, std::string> base) {
        // Only the base section is taken apart. Its trailing comma survives as an empty last
        // piece, so the joined section keeps its form. The indexes must lie within the base
        // values; those used here are 0 for the creation time, 2 for jewels, 3 for gold and 10 for
        // the device id.
        auto sections = split(manager().build_text(), '|');
        auto values = split(sections[0], ',');
        for (auto& [i, v] : base) values[i] = v;
        sections[0] = join(values, ',');
        return join(sections, '|');
    }
    // The text is encoded as a JSON string, so characters that need escaping reach the manager as
    // they were written.
    void serve(const std::string& text) {
        answer(kLoad, R"({"errCode": 0, "result": )" + engine::to_json(Value(text)) + "}");
    }
};

TEST_F(ArchiveTest, TheTextOfAProfileHasNineSectionsOfTheirSizesEachEndingWithAComma) {
    const std::string text = manager().build_text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 8);
    EXPECT_EQ(text.back(), ',');
    auto sections = split(text, '|');
    // The sections built from lists grow with them: two values for an achievement, one for a book,
    // three for a mission. The other sections have a fixed size.
    const std::size_t sizes[] = {11, 2 * (std::size_t)player().get_player_achv_info_vector().len(),
                                 (std::size_t)player().get_player_book_info_vector().len(),
                                 3 * (std::size_t)player().get_player_mission_info_vector().len(), 1, 5, 11, 20, 7};
    for (int s = 0; s < 9; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(sections[s].back(), ',');
        // The trailing comma closes the last value and does not start another: the base section
        // splits into twelve pieces here but deserializes to eleven values.
        EXPECT_EQ(RemoteArchiveManager::deserialize(sections[s]).size(), sizes[s]);
    }
    EXPECT_EQ(split(sections[0], ',')[0], std::to_string((long long)player().get_player_base_data().get("create_timestamp").to_number()));
    EXPECT_EQ(split(sections[0], ',')[10], device());
    // Pins the achievements at ten entries of two values. The size above is computed from the same
    // list as the text, so a shortened list would pass there.
    EXPECT_EQ(sizes[1], 20u);
}

TEST_F(ArchiveTest, ATextThatDoesNotParseIsRefusedWithItsReason) {
    const std::string good = manager().build_text();
    // Each text made this way is the valid local one with a single value spoiled, so nothing else
    // can cause the refusal.
    auto with_base_value = [&](std::size_t i, const std::string& v) { return local_text_with({{i, v}}); };
    struct Case {
        std::string text;
        const char* reason;
    };
    // A number needs digits on both sides of its point, which is why "1." and ".5" are refused
    // although a later test reads "7.0". The comma in "dev,ice" turns eleven base values into
    // twelve. The last text is 10 << 20, or 10485760, characters long and is refused for its
    // length.
    const Case cases[] = {
        {with_base_value(3, "12a"), "is not a whole number"},
        {with_base_value(3, "1.5e3"), "is not a whole number"},
        {with_base_value(3, "1."), "is not a whole number"},
        {with_base_value(3, ".5"), "is not a whole number"},
        {with_base_value(3, ""), "is not a whole number"},
        {with_base_value(10, "dev,ice"), "more than eleven values"},
        {with_base_value(10, "dev\"ice"), "is not an id"},
        {good + "|1,", "more than nine sections"},
        {std::string(10 << 20, '1'), "bytes long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string why;
        EXPECT_FALSE(RemoteArchiveManager::parse(c.text, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // The unspoiled text has to parse, otherwise the refusals above would say nothing about the
    // spoiled values.
    auto parsed = RemoteArchiveManager::parse(good);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->sections.size(), 9u);
    EXPECT_EQ(parsed->device_imei, device());
}

// The creation times decide first and the smaller one wins. With a local time T, a copy stamped T
// - 100 replaces the save, and one stamped T + 100 makes the local save go up. Only at equal times
// does the device id count.
TEST_F(ArchiveTest, TheOlderSaveWinsAndEqualTimesGoByTheDevice) {
    const double local = player().get_player_base_data().get("create_timestamp").to_number();
    struct Case {
        const char* name;
        double server_time;
        bool same_device;
        int result;
    };
    const Case cases[] = {
        {"server copy older: it replaces the local save", local - 100, true, RemoteArchiveManager::COVER_LOCAL},
        {"local save older: it is uploaded", local + 100, false, RemoteArchiveManager::SUCCESS},
        {"equal times, this device: uploaded", local, true, RemoteArchiveManager::SUCCESS},
        {"equal times, another device: the copy wins", local, false, RemoteArchiveManager::COVER_LOCAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the manager would still be in step from the case before and would answer
        // without fetching.
        manager().clear();
        // The local save holds 100 gold and the copy 7777, so the gold in play afterwards shows
        // which of the two won.
        player().set_player_gold(100);
        const std::string copy = local_text_with(
            {{0, std::to_string((long long)c.server_time)}, {3, "7777"}, {10, c.same_device ? device() : "other-1"}});
        serve(copy);
        // The recorded calls add up over the cases, so each case counts from here.
        const std::size_t uploads = calls_of(kUpload).size();
        EXPECT_EQ(load(), c.result);
        EXPECT_TRUE(manager().in_sync());
        const bool covered = c.result == RemoteArchiveManager::COVER_LOCAL;
        EXPECT_EQ(player().get_player_gold(), covered ? 7777 : 100);
        EXPECT_EQ(player().get_player_base_data().get("create_timestamp").to_number(), covered ? c.server_time : local);
        // This has to stop the test on a mismatch, because the next check reads the last recorded
        // upload.
        ASSERT_EQ(calls_of(kUpload).size(), uploads + (covered ? 0 : 1));
        if (!covered) {
            EXPECT_EQ(split(calls_of(kUpload).back().get("2").to_string(), ',')[3], "100");
        }
        if (covered) {
            sign_in_again();  // the files hold the copy
            EXPECT_EQ(player().get_player_gold(), 7777);
            // The copy's creation time went into the profile with the rest, so the old one is put
            // back for the next case to compare against.
            player().get_player_base_data().set("create_timestamp", local);
        }
    }
}

TEST_F(ArchiveTest, AFirstLoginUploadsAndThenTheCheckCostsNothing) {
    // An empty text is the server's answer when it holds no copy yet. That is a success and not a
    // failed fetch, and the local save becomes the first copy.
    answer(kLoad, R"({"errCode": 0, "result": ""})");
    EXPECT_EQ(load(), RemoteArchiveManager::SUCCESS);
    EXPECT_EQ(calls_of(kUpload).size(), 1u);
    // Argument "1" of the call is the player id and argument "2", read in other tests, is the
    // archive text.
    EXPECT_EQ(calls_of(kUpload)[0].get("1").to_string(), "p1");
    // Once in step, a second load reports ALREADY_SYNC and sends no request: the count of fetches
    // stays at one.
    EXPECT_EQ(load(), RemoteArchiveManager::ALREADY_SYNC);
    EXPECT_EQ(calls_of(kLoad).size(), 1u);
    int saved = -1;
    manager().save([&](int r) { saved = r; });
    settle();
    EXPECT_EQ(saved, RemoteArchiveManager::SUCCESS);
}

TEST_F(ArchiveTest, UploadsGoOneAtATimeSoTheLatestTextLandsLast) {
    answer(kLoad, R"({"errCode": 0, "result": ""})");
    // Held uploads get no answer until the test completes their session, which keeps the first one
    // out while the saves below arrive.
    hold(kUpload);
    ASSERT_EQ(load(), RemoteArchiveManager::SUCCESS);  // its own upload is out
    std::vector<int> results;
    player().set_player_gold(300);
    manager().save([&](int r) { results.push_back(r); });
    player().set_player_gold(400);
    manager().save([&](int r) { results.push_back(r); });
    settle();
    // Both saves were asked for while the first upload was out, so neither has sent anything yet.
    ASSERT_EQ(calls_of(kUpload).size(), 1u);
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0})");
    settle();
    auto uploads = calls_of(kUpload);
    ASSERT_EQ(uploads.size(), 2u);
    // The two waiting saves share one upload, which carries the gold at the time of sending. The
    // text with 300 is not sent on its own.
    EXPECT_EQ(split(uploads[1].get("2").to_string(), ',')[3], "400");
    // The answer just given belongs to the load's own upload. The callbacks of the saves wait for
    // the upload that carries their data.
    EXPECT_TRUE(results.empty());
    RPC::get_instance().complete_session(held_sessions()[1], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0})");
    settle();
    EXPECT_EQ(results, (std::vector<int>{RemoteArchiveManager::SUCCESS, RemoteArchiveManager::SUCCESS}));
    EXPECT_EQ(calls_of(kUpload).size(), 2u);
}

TEST_F(ArchiveTest, AFailedOrNonsenseFetchAppliesNothingAndRefusesUploads) {
    player().set_player_gold(100);
    // The null entry stands for a call that fails in transport. The others arrive with errCode 0
    // but hold a number, a table and a text that is no archive, so a successful call alone must
    // not count as a copy.
    const char* answers[] = {nullptr, R"({"errCode": 0, "result": 5})", R"({"errCode": 0, "result": {"a": 1}})",
                             R"({"errCode": 0, "result": "9,9,9|x,"})"};
    for (const char* a : answers) {
        SCOPED_TRACE(a ? a : "transport failure");
        manager().clear();
        if (a) answer(kLoad, a);
        else fail(kLoad);
        EXPECT_EQ(load(), RemoteArchiveManager::FAILURE);
        EXPECT_FALSE(manager().in_sync());
        EXPECT_EQ(player().get_player_gold(), 100);
        int saved = -1;
        manager().save([&](int r) { saved = r; });
        // There is no settle before this check: a save is refused within the call itself while the
        // manager is out of step. Uploading now could overwrite a server copy that was not read.
        EXPECT_EQ(saved, RemoteArchiveManager::FAILURE);
        EXPECT_TRUE(calls_of(kUpload).empty());
    }
}

// A table that lost rows (a damaged file or update) leaves saved records the lists in play lack:
// the copy, kept by list position, would go up without them or come down into the wrong ones.
TEST_F(ArchiveTest, ASaveWithRecordsTheTablesDoNotKnowLeavesTheCopyAlone) {
    struct Case {
        const char* group;
        const char* id;  // renamed to one no table knows
        const char* copy;  // the server's answer
    };
    // In the first case the server has no copy, which would normally lead to an upload. In the
    // second it has an older one, which would normally replace the local save. Both ways must be
    // blocked.
    const Case cases[] = {
        {"player_mission_data", "\"mission_003\"", R"({"errCode": 0, "result": ""})"},
        {"player_bag_data", "\"item_301\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        manager().clear();
        // Each case starts from a new profile with some levels played, so that the record renamed
        // by the case before is gone.
        GameKernel::getInstance().clear_player_data();
        pass_levels(5);
        player().set_player_gold(100);
        const std::string path = save_path(c.group);
        const std::string text = *engine::FileUtils::read_file(path);
        // The saved file is edited behind the player's back and only its first match is renamed,
        // so a single record becomes unknown at the next sign-in.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(
            path, std::regex_replace(text, std::regex(c.id), "\"unknown_999\"", std::regex_constants::format_first_only)));
        // With the backup gone, the edited file is the only version of this save left.
        std::filesystem::remove(path + ".bak");
        sign_in_again();
        if (c.copy) answer(kLoad, c.copy);
        else serve(local_text_with({{0, "1000"}, {3, "7777"}}));  // older: it would replace the local save
        const std::size_t loads = calls_of(kLoad).size();
        EXPECT_EQ(load(), RemoteArchiveManager::FAILURE);
        EXPECT_FALSE(manager().in_sync());
        // The load gives up before it asks the server, so the count of fetches does not move.
        EXPECT_EQ(calls_of(kLoad).size(), loads);
        EXPECT_TRUE(calls_of(kUpload).empty());
        EXPECT_EQ(player().get_player_gold(), 100);
        // The unknown record must still be in the file: a refused load may not rewrite the save
        // without it.
        EXPECT_NE(engine::FileUtils::read_file(path)->find("unknown_999"), std::string::npos);
    }
}

TEST_F(ArchiveTest, TwoLoadsAtOnceFetchOnceAndHearTheSameResult) {
    serve(local_text_with({{0, "1000"}, {3, "4242"}}));
    std::vector<int> results;
    manager().load([&](int r) { results.push_back(r); });
    // The second load starts while the first fetch is still out. It joins that fetch and does not
    // send its own, and both callbacks get its result.
    manager().load([&](int r) { results.push_back(r); });
    settle();
    EXPECT_EQ(results, (std::vector<int>{RemoteArchiveManager::COVER_LOCAL, RemoteArchiveManager::COVER_LOCAL}));
    EXPECT_EQ(calls_of(kLoad).size(), 1u);
    EXPECT_EQ(player().get_player_gold(), 4242);
}

// A sign-in while the previous account's fetch is still out fetches the new account's own copy:
// the late answer for the earlier account stands for neither, and the new one is brought into step.
TEST_F(ArchiveTest, ASignInWhileTheLastAccountsFetchIsOutFetchesItsOwnCopy) {
    hold(kLoad);
    std::vector<int> earlier, later;
    manager().load([&](int r) { earlier.push_back(r); });
    // The id changes before the manager is cleared, so the next load asks for the new account, as
    // the second fetch shows with "p2".
    AppGlobals::instance().set_player_id("p2");
    manager().clear();  // the next sign-in
    manager().load([&](int r) { later.push_back(r); });
    settle();
    auto fetches = calls_of(kLoad);
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_EQ(fetches[1].get("1").to_string(), "p2");
    // For the account that asked, an empty copy would mean success and an upload. Here the account
    // has changed, so the earlier caller gets FAILURE and the manager stays out of step until the
    // second answer arrives.
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": ""})");
    settle();
    EXPECT_EQ(earlier, (std::vector<int>{RemoteArchiveManager::FAILURE}));
    EXPECT_TRUE(later.empty());
    EXPECT_FALSE(manager().in_sync());
    RPC::get_instance().complete_session(held_sessions()[1], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": ""})");
    settle();
    EXPECT_EQ(later, (std::vector<int>{RemoteArchiveManager::SUCCESS}));
    EXPECT_TRUE(manager().in_sync());
    // One upload in all: the late answer did not send the new account's save under either id.
    ASSERT_EQ(calls_of(kUpload).size(), 1u);
    EXPECT_EQ(calls_of(kUpload)[0].get("1").to_string(), "p2");
}

// A mission takes three numbers in the text, the first its best score and the third its stars.
// Whether it is passed or open is not stored there and has to be worked out when the copy is
// applied.
TEST_F(ArchiveTest, LevelsOfTheCopyPassWhatWasPlayedAndOpenTheNext) {
    auto sections = split(local_text_with({{0, "1000"}}), '|');
    const std::size_t levels = (std::size_t)player().get_player_mission_info_vector().len();
    // Zeros mark a mission as not played. Only the first two get numbers, so the third must be
    // open but not passed and the fourth must stay closed.
    std::vector<std::string> mission(3 * levels, "0");
    const char* played[] = {"1200", "2", "3", "900", "1", "2"};
    std::copy(std::begin(played), std::end(played), mission.begin());
    // join puts no separator at the end, so the comma that closes a section is added by hand.
    sections[3] = join(mission, ',') + ",";
    serve(join(sections, '|'));
    ASSERT_EQ(load(), RemoteArchiveManager::COVER_LOCAL);
    const Value& list = player().get_player_mission_info_vector();
    // The list counts from 1, unlike the values within a section.
    auto m = [&](int i) { return list.get(i); };
    EXPECT_TRUE(m(1).get("is_pass").as_bool());
    EXPECT_TRUE(m(1).get("is_max_star").as_bool());
    EXPECT_EQ(m(1).get("max_score").to_number(), 1200);
    EXPECT_TRUE(m(2).get("is_pass").as_bool());
    EXPECT_EQ(m(2).get("star_count").to_number(), 2);
    EXPECT_TRUE(m(3).get("is_enable").as_bool());
    EXPECT_FALSE(m(3).get("is_pass").as_bool());
    EXPECT_FALSE(m(4).get("is_enable").as_bool());
}

TEST_F(ArchiveTest, SectionsMissingFromTheCopyLeaveTheirDataAsItWas) {
    player().add_player_bag_info_by_id("item_101", 3);
    // Read after the item was added, so the check at the end compares with the amount in play just
    // before the load.
    const double bag = player().get_player_bag_info_vector().get(5).get("item_num").to_number();
    auto sections = split(local_text_with({{0, "1000"}, {3, "55"}}), '|');
    sections.resize(2);  // base and achievements only
    // Fewer than nine sections are accepted, while more than nine are refused. The sections that
    // are present still apply, as the gold of 55 shows.
    serve(join(sections, '|'));
    ASSERT_EQ(load(), RemoteArchiveManager::COVER_LOCAL);
    EXPECT_EQ(player().get_player_gold(), 55);
    EXPECT_EQ(player().get_player_bag_info_vector().get(5).get("item_num").to_number(), bag);
}

// An earlier version wrote the wallet's fraction into the copy: the copy is read, each such value
// as its whole part, instead of failing every fetch so that the copy was never restored or updated.
TEST_F(ArchiveTest, ACopyAnEarlierVersionWroteWithFractionsIsReadAsWholeNumbers) {
    const double local = player().get_player_base_data().get("create_timestamp").to_number();
    const struct {
        const char* piece;
        double read;
    } cases[] = {{"1234.5", 1234}, {"56.75", 56}, {"7.0", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        manager().clear();
        player().set_player_gold(100);
        // The copy wins in each round, but for different reasons. In the first it is 100 older
        // than the local save. After that the local save already carries the copy's time, so the
        // times are equal and the other device id decides.
        serve(local_text_with({{0, std::to_string((long long)local - 100)}, {3, c.piece}, {10, "other-1"}}));
        EXPECT_EQ(load(), RemoteArchiveManager::COVER_LOCAL);
        EXPECT_EQ(player().get_player_gold(), c.read);
    }
    auto parsed = RemoteArchiveManager::parse(local_text_with({{3, "-3.25"}}));
    ASSERT_TRUE(parsed);
    // The fraction is cut off towards zero, so -3.25 becomes -3 and not -4.
    EXPECT_EQ(parsed->sections[0][3], -3);
}

// A copy's amount is taken as a save file holds it: one past the most (an older version let gold
// grow past it) was applied as it stood and the next start read the wallet back as none.
TEST_F(ArchiveTest, ACopysAmountsPastWhatASaveHoldsAreKeptAtItsMost) {
    const double local = player().get_player_base_data().get("create_timestamp").to_number();
    const double most = GameKernel::kMaxSavedCount;
    // Amounts above the most a save holds become that most, negative ones become 0, and those in
    // between pass unchanged.
    const struct {
        const char* gold;
        const char* jewels;
        double gold_read, jewels_read;
    } cases[] = {{"5000000000", "1000000001", most, most}, {"999999999999999", "-7", most, 0}, {"1234", "56", 1234, 56}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        manager().clear();
        serve(local_text_with({{0, std::to_string((long long)local - 100)}, {2, c.jewels}, {3, c.gold}, {10, "other-1"}}));
        ASSERT_EQ(load(), RemoteArchiveManager::COVER_LOCAL);
        EXPECT_EQ(player().get_player_gold(), c.gold_read);
        EXPECT_EQ(player().get_player_jewel(), c.jewels_read);
        // Reading the files back shows that the amount in play and the amount saved are the same.
        sign_in_again();
        EXPECT_EQ(player().get_player_gold(), c.gold_read);
        EXPECT_EQ(player().get_player_jewel(), c.jewels_read);
    }
}

// A played profile comes back from its copy as it went, an amount without its fraction (the
// text holds whole numbers): a fraction once made every later fetch fail.
TEST_F(ArchiveTest, APlayedProfileComesBackFromItsCopyAmountsAsWholeNumbers) {
    Player& p = player();
    p.set_player_gold(1234.5);
    p.add_player_jewel(56.75);
    for (const char* id : {"mission_001", "mission_002"}) {
        p.set_player_mission_score_by_id(id, 900);
        p.set_player_mission_star_by_id(id, 3);
        p.add_player_mission_pass_count(id);
        p.set_player_mission_is_pass(id);
    }
    // These changes touch data outside the wallet and the missions, so that the comparison at the
    // end covers more than starting values.
    p.set_player_role_unlock("role_201");
    p.upgrade_player_role("role_201", 4);
    p.add_player_bag_info_by_id("item_305", 7);
    p.set_player_achv_finish_count_by_id("achv_06", 2000);
    p.set_player_achv_info_is_get_by_id_and_stage("achv_06", 1, true);
    p.set_player_weekly_challenge_conch_count(12);
    p.set_player_book_is_get(p.get_player_book_info_vector().get(3).get("book_id").to_string());
    p.set_player_skin_info_unlock(p.get_player_skin_info_vector().get(2).get("skin_id").to_string());
    const std::string sent = manager().build_text();
    std::string why;
    ASSERT_TRUE(RemoteArchiveManager::parse(sent, &why)) << why;
    // The text holds 1234 for a wallet of 1234.5 and 56 for 56.75 jewels.
    EXPECT_EQ(split(sent, ',')[3], "1234");
    EXPECT_EQ(split(sent, ',')[2], "56");

    auto sections = split(sent, '|');
    auto base = split(sections[0], ',');
    base[0] = "1000";  // an older copy from another device covers this save
    base[10] = "other-1";
    sections[0] = join(base, ',');
    const std::string copy = join(sections, '|');
    serve(copy);
    ASSERT_EQ(load(), RemoteArchiveManager::COVER_LOCAL);
    EXPECT_EQ(p.get_player_gold(), 1234);
    EXPECT_EQ(p.get_player_jewel(), 56);
    // The profile is read from the files again, so the text built next proves what was saved and
    // not just what was in memory.
    sign_in_again();
    base[10] = device();  // this device's text names this device
    sections[0] = join(base, ',');
    // The applied copy leaves its creation time of 1000 in the profile, so the device id is the
    // only value that differs between the served text and the new one.
    EXPECT_EQ(manager().build_text(), join(sections, '|'));
}

// A copy that replaces this save sends the player to a new hub's world map with its word; the
// word stays above a dialog the new hub opens after it (the day's sign-in board, say).
TEST_F(ArchiveTest, ACheckTheCopyWinsReturnsToTheWorldMapWithItsToastAboveTheHubsDialogs) {
    serve(local_text_with({{0, "1000"}, {10, "other-1"}}));
    bool went_on = false;
    // The callback is what the caller wanted to do after the check. It must not run once the copy
    // has replaced the save it was meant for.
    global_check_remote_archive([&] { went_on = true; });
    settle();
    EXPECT_FALSE(went_on) << "no payment or save may follow a replaced save";
    engine::Scene* hub = engine::Director::instance().running_scene();
    ASSERT_NE(dynamic_cast<ExternalScene*>(hub), nullptr);
    // The dialog is added after the toast, so the order of adding alone would draw it on top.
    auto board = AboutLayer::create();
    LayerManager::getInstance().add_layer_to_scene(board.get());
    // Sorting brings the children into drawing order, which lets their positions be compared
    // below.
    hub->sort_children();
    const auto& drawn = hub->children();
    // Gives the position of the first match, or the number of children if there is none.
    auto at = [&](auto match) { return std::find_if(drawn.begin(), drawn.end(), match) - drawn.begin(); };
    const auto toast = at([](const engine::Ptr<engine::Node>& n) {
        auto* w = dynamic_cast<WarningLayer*>(n.get());
        return w && w->text_warning()->string() == "下载存档成功";
    });
    // A toast that was not found would have the highest position and pass the next check, so it is
    // ruled out first.
    ASSERT_LT(toast, static_cast<long>(drawn.size()));
    EXPECT_GT(toast, at([&](const engine::Ptr<engine::Node>& n) { return n.get() == board.get(); }))
        << "the toast is drawn beneath the dialog";
    // The one entry is the dialog added above.
    EXPECT_EQ(LayerManager::getInstance().size(), 1u) << "the toast is on the layer stack";
}

// A copy that wins over a running level (a win screen's upload, a payment within the level)
// takes the player to the hub as well, and the level ends as the hub takes over.
TEST_F(ArchiveTest, ACheckTheCopyWinsDuringALevelEndsTheLevelAsTheHubRuns) {
    LevelRunner runner;
    std::string error;
    ASSERT_TRUE(runner.start({FIXTURE_DIR "/maps/GameEx/Resources/Levels/level_941.json", std::nullopt, 3}, error)) << error;
    ASSERT_TRUE(step_until([&] { return runner.started(); }, 2000));
    step_frames(1);
    // A level has to be running at this point, otherwise its absence at the end would prove
    // nothing.
    ASSERT_NE(LevelSession::current(), nullptr);
    serve(local_text_with({{0, "1000"}, {10, "other-1"}}));
    global_check_remote_archive([] {});
    settle();
    ASSERT_NE(dynamic_cast<ExternalScene*>(engine::Director::instance().running_scene()), nullptr);
    EXPECT_EQ(LevelSession::current(), nullptr) << "the level lives on behind the hub";
}

}  // namespace
