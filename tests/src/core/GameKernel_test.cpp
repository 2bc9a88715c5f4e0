/*
 * Drives the player's profile through Player and GameKernel against real save files: a test
 * changes the profile, may edit a file as text, signs in again and compares what was loaded. Each
 * group of the profile has its own file, named after the account id and the group, while some
 * clocks and flags live in KeyValueStore. Changes to gold, missions and bag reach the disk at
 * once, so a test can edit the file right after them; the energy tick leaves its save to the
 * worker. Time is the fixture's clock, which moves by advance_clock.
 */
#include "core/GameKernel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <regex>

#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProfileTest.h"
#include "support/WorkerGate.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {

// Adds access to the save files as text. The helpers are public because the damage functions of
// the cases below call them through a GameKernelTest&, and a test class derived from this one
// could not reach protected members through such a reference.
class GameKernelTest : public testenv::ProfileTest {
public:
    // Bound once and used on both sides of sign_in_again, which fills the same singleton anew.
    Player& p = Player::getInstance();
    GameKernel& kernel() { return GameKernel::getInstance(); }
    // Takes the content out of the optional unchecked, so the file of the group must exist.
    std::string text_of(const std::string& group) { return *engine::FileUtils::read_file(save_path(group)); }
    void write_text(const std::string& group, const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(save_path(group), text));
        // The .bak holds the previous generation, to which a load falls back. It is removed so
        // that the text just written is what gets judged, and not an older good copy.
        std::filesystem::remove(save_path(group) + ".bak");
    }
    // Changes the first match of pattern in the group's file. The replacement follows the rules of
    // regex_replace, so $01 stands for the first group.
    void edit(const std::string& group, const std::string& pattern, const std::string& replacement) {
        std::string text = text_of(group);
        std::string edited = std::regex_replace(text, std::regex(pattern), replacement,
                                                std::regex_constants::format_first_only);
        // A pattern that no longer fits would leave the save undamaged, and the test would prove
        // nothing.
        ASSERT_NE(edited, text) << pattern;
        write_text(group, edited);
    }
};

TEST_F(GameKernelTest, TheFirstSignInWritesTwelveStampedFiles) {
    for (const std::string& g : GameKernel::group_names()) {
        EXPECT_TRUE(engine::FileUtils::is_file(save_path(g))) << g;
        // Each group also has a flag in the key-value store, named is_ and the group.
        EXPECT_TRUE(engine::KeyValueStore::instance().get_bool("is_" + g)) << g;
    }
    // The default passed is true, so a missing key fails here: false must really have been stored.
    EXPECT_FALSE(engine::KeyValueStore::instance().get_bool("init_player_data", true));
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_base_data").get("create_timestamp").as_number(), now_);
}

TEST_F(GameKernelTest, TheProfileSurvivesARestartTextsExactly) {
    // Quotes, a backslash and a line break all need escaping inside a quoted text of the save
    // file.
    const std::string nick = "say \"hi\"\\ \n twice";
    p.set_player_nick_name(nick);
    p.add_player_gold(1234.5);
    p.set_player_mission_move_action("mission_001", false);
    p.add_player_bag_info_by_id("item_501", 2);
    sign_in_again();
    EXPECT_EQ(p.get_player_nick_name(), nick);
    EXPECT_EQ(p.get_player_gold(), 1234.5);
    EXPECT_FALSE(p.get_player_mission_info_by_id("mission_001").get("is_move_action").as_bool());
    // The units of a one-day item are kept in batches, one for each time some were received: the 2
    // units given together make a single batch.
    EXPECT_EQ(p.get_player_bag_info_by_id("item_501").get("limited_time_item_vector").len(), 1);
}

// A wallet that reached the most a save file holds stays full across a restart; one past it
// would be read back as absent, an empty wallet.
TEST_F(GameKernelTest, AFullWalletIsSavedAsFullNotAsEmpty) {
    const double most = GameKernel::kMaxSavedCount;
    p.add_player_gold(most - 10);
    // 10 below the most and 100 more would pass it by 90; the sum is cut to the most.
    p.add_player_gold(100);
    p.add_player_jewel(most);
    p.add_player_jewel(1);
    EXPECT_EQ(p.get_player_gold(), most);
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), most);
    EXPECT_EQ(p.get_player_jewel(), most);
    // Takes 5 more than there is; the wallet stops at 0 and does not go to -5.
    p.add_player_gold(-most - 5);
    EXPECT_EQ(p.get_player_gold(), 0);
}

// Counts stay whole and within what a save file holds, so a restart reads back what play left:
// past the most, or with a fraction, a count was read back as absent and reset.
TEST_F(GameKernelTest, CountsAreSavedWholeAndAtMostTheMostASaveHolds) {
    const int most = static_cast<int>(GameKernel::kMaxSavedCount);
    // play brings a count to its limit and count reads it back, before and after a restart.
    struct Case {
        const char* what;
        std::function<void(Player&)> play;
        std::function<double(Player&)> count;
        double expected;
    };
    auto item = [](const char* id) {
        return [id](Player& p) { return p.get_player_bag_info_by_id(id).get("item_num").to_number(); };
    };
    auto gold_achievement = [](Player& p) { return *p.get_player_achv_finish_count_by_id("achv_06"); };
    const std::vector<Case> cases = {
        {"a bag item given past the most",
         [most](Player& p) {
             p.add_player_bag_info_by_id("item_101", most - 10);
             p.add_player_bag_info_by_id("item_101", 100);
         },
         item("item_101"), most},
        {"a bag item given the most twice",
         [most](Player& p) {
             p.add_player_bag_info_by_id("item_102", most);
             p.add_player_bag_info_by_id("item_102", most);
         },
         item("item_102"), most},
        {"a full bag item given the largest grant",
         [most](Player& p) {
             // The most plus the largest int is beyond the range of int, so this case needs a sum
             // formed in a wider type and cut afterwards.
             p.add_player_bag_info_by_id("item_103", most);
             p.add_player_bag_info_by_id("item_103", std::numeric_limits<int>::max());
         },
         item("item_103"), most},
        {"a one-day item given past the most",
         [most](Player& p) { p.add_player_bag_info_by_id("item_501", most + 100); },
         item("item_501"), most},
        {"the week's shells grown past the most",
         [most](Player& p) {
             p.set_player_weekly_challenge_conch_count(most - 10);
             p.add_player_weekly_challenge_conch_count(100);
         },
         [](Player& p) { return static_cast<double>(p.get_player_weekly_challenge_conch_count()); }, most},
        {"a daily task counted past the most",
         [most](Player& p) {
             p.set_player_daily_task_finish_count_by_id("task_02", most - 1);
             // Sets the count from its own value, as counting does: most - 1 + 2 is one past the
             // most.
             p.set_player_daily_task_finish_count_by_id("task_02", *p.get_player_daily_task_finish_count_by_id("task_02") + 2);
         },
         [](Player& p) { return *p.get_player_daily_task_finish_count_by_id("task_02"); }, most},
        {"a bag item used below none",
         [](Player& p) {
             p.add_player_bag_info_by_id("item_201", 1);
             p.add_player_bag_info_by_id("item_201", -3);
         },
         item("item_201"), 0},
        {"gold earned with a fraction, toward the gold achievement",
         [](Player& p) { p.add_player_gold(1234.5); },
         gold_achievement, 1234},
        {"gold earned past the most, toward the gold achievement",
         [most](Player& p) {
             // The grant in the middle empties the wallet. The third call is then not cut by the
             // wallet's own limit, and the achievement is offered a second full amount.
             p.add_player_gold(most);
             p.add_player_gold(-most);
             p.add_player_gold(most);
         },
         gold_achievement, most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the defaults, so that counts of an earlier case do not add to this
        // one.
        GameKernel::getInstance().clear_player_data();
        c.play(p);
        EXPECT_EQ(c.count(p), c.expected);
        // The check before this shows that play keeps the limit, the one after it that the loader
        // accepts what was saved.
        sign_in_again();
        EXPECT_EQ(c.count(p), c.expected);
    }
}

TEST_F(GameKernelTest, ALostKeyValueStoreNeverOverwritesAProfile) {
    p.add_player_gold(500);
    p.set_player_mission_is_pass("mission_001");
    // The store's older copy goes as well, so that the reload cannot take the lost values from
    // there.
    std::filesystem::remove(engine::KeyValueStore::instance().file_path());
    std::filesystem::remove(engine::KeyValueStore::instance().file_path() + ".bak");
    // Makes the store give up the values it holds in memory; deleting the files alone would not be
    // noticed.
    engine::KeyValueStore::instance().reload();
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), 500);
    EXPECT_TRUE(p.get_player_mission_info_by_id("mission_001").get("is_pass").as_bool());
    // Reads the file itself: the values in memory could be right although a sign-in that took the
    // account for a new one had written defaults to the disk.
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_base_data").get("player_gold").as_number(), 500);
}

TEST_F(GameKernelTest, ADamagedSaveLoadsTheRestAndNamesFileAndField) {
    struct Case {
        const char* what;
        std::function<void(GameKernelTest&)> damage;
        const char* logged;
        std::function<void(Player&)> check;
    };
    // Each case damages one group. Its check reads the damaged field and mostly also a value that
    // must have come through, such as 30 jewels beside the lost gold or a score of 900 beside the
    // lost flag.
    const std::vector<Case> cases = {
        {"a text where a number belongs",
         [](GameKernelTest& t) { t.edit("player_base_data", "player_gold = 700", "player_gold = \"lots\""); },
         "p1player_base_data.dat: player_gold holds string, not a number",
         [](Player& p) {
             EXPECT_EQ(p.get_player_gold(), 0);
             EXPECT_EQ(p.get_player_jewel(), 30);
         }},
        {"a number where a flag belongs",
         [](GameKernelTest& t) { t.edit("player_mission_data", "is_pass = true", "is_pass = 1"); },
         "p1player_mission_data.dat: mission_001.is_pass holds number",
         [](Player& p) {
             EXPECT_FALSE(p.get_player_mission_info_by_id("mission_001").get("is_pass").as_bool());
             EXPECT_EQ(p.get_player_mission_info_by_id("mission_001").get("max_score").as_number(), 900);
         }},
        {"a batch list that is no list of batches",
         [](GameKernelTest& t) { t.edit("player_bag_data", "get_time = [0-9]+", "get_time = \"noon\""); },
         "p1player_bag_data.dat: item_501.limited_time_item_vector holds table",
         [](Player& p) { EXPECT_EQ(p.get_player_bag_info_by_id("item_301").get("item_num").as_int(), 4); }},
        {"an unknown id",
         [](GameKernelTest& t) { t.edit("player_bag_data", "\"item_301\"", "\"item_999\""); },
         "p1player_bag_data.dat: record 11 has an unknown item_id item_999; kept as saved",
         [](Player& p) {
             // The record with the unknown id is not among the 15 that play sees, and item_301,
             // whose record it was, starts again at 0.
             EXPECT_EQ(p.get_player_bag_info_vector().len(), 15);
             EXPECT_EQ(p.get_player_bag_info_by_id("item_301").get("item_num").as_int(), 0);
             EXPECT_EQ(p.get_player_gold(), 700);
         }},
        {"a truncated file without an older generation",
         [](GameKernelTest& t) { t.write_text("player_base_data", t.text_of("player_base_data").substr(0, 60)); },
         "p1player_base_data.dat: missing or unreadable",
         [](Player& p) {
             // Without a .bak the whole group falls back to its defaults; the missions, in a file
             // of their own, are still there.
             EXPECT_EQ(p.get_player_gold(), 0);
             EXPECT_TRUE(p.get_player_mission_info_by_id("mission_001").get("is_pass").as_bool());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameKernel::getInstance().clear_player_data();
        // These amounts are the ones the patterns above look for, such as player_gold = 700, so
        // the two have to be changed together.
        p.add_player_gold(700);
        p.add_player_jewel(30);
        p.set_player_mission_is_pass("mission_001");
        p.set_player_mission_score_by_id("mission_001", 900);
        p.add_player_bag_info_by_id("item_301", 4);
        p.add_player_bag_info_by_id("item_501", 1);
        c.damage(*this);
        // Drops what the setup logged, so that the expected report has to come from the sign-in
        // that reads the damage.
        clear_records();
        sign_in_again();
        EXPECT_TRUE(logged(c.logged)) << c.logged;
        c.check(p);
    }
}

TEST_F(GameKernelTest, ATruncatedFileFallsBackToItsPreviousGeneration) {
    // Two saves make two generations: when 150 is written, the file with 100 becomes the previous
    // one.
    p.add_player_gold(100);
    p.add_player_gold(50);
    std::string text = text_of("player_base_data");
    // The empty file is moved into place by a rename and not by an ordinary save of the group, so
    // the previous generation keeps its 100 gold.
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(save_path("player_base_data") + ".tmp", ""));
    std::filesystem::rename(save_path("player_base_data") + ".tmp", save_path("player_base_data"));
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), 100);
}

TEST_F(GameKernelTest, OneDayUnitsWithoutABatchAreKeptAndGetOne) {
    p.add_player_bag_info_by_id("item_503", 2);
    // The file now claims 5 units while its only batch holds 2.
    edit("player_bag_data", "item_num = 2", "item_num = 5");
    sign_in_again();
    Value r = p.get_player_bag_info_by_id("item_503");
    EXPECT_EQ(r.get("item_num").as_int(), 5);
    // The 3 units that no batch covers are put into a second one, so that nothing the player owned
    // is lost.
    EXPECT_EQ(r.get("limited_time_item_vector").len(), 2);
    EXPECT_TRUE(logged("item_503.item_num did not match its batches"));
}

TEST_F(GameKernelTest, ASecondAccountStartsFromTheDefaults) {
    p.add_player_gold(300);
    // The id is the start of each file name, so p2 finds no files of its own, and those of p1 stay
    // untouched for its return.
    AppGlobals::instance().set_player_id("p2");
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), 0);
    AppGlobals::instance().set_player_id("p1");
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), 300);
}

TEST_F(GameKernelTest, ABaseFileWithoutShareCountersLoadsThemAsNew) {
    p.set_num_share(4);
    p.set_last_share_day(77);
    // Takes out the whole line with its indent and line break, as if the field had never been
    // saved.
    edit("player_base_data", "    num_share = 4,\n", "");
    edit("player_base_data", "    last_share_day = 77,\n", "");
    sign_in_again();
    // The two defaults differ: an absent num_share loads as 1, an absent last_share_day as 0.
    EXPECT_EQ(p.get_num_share(), 1);
    EXPECT_EQ(p.get_last_share_day(), 0);
}

TEST_F(GameKernelTest, ClearingStartsTheAccountAgain) {
    p.add_player_gold(300);
    kernel().clear_player_data();
    // Signing in again reads the files, so this shows that the saved gold went too and not just
    // the value in memory.
    sign_in_again();
    EXPECT_EQ(p.get_player_gold(), 0);
}

TEST_F(GameKernelTest, AFailedConnectivityCheckReportsAndBuildsNoUi) {
    auto& director = engine::Director::instance();
    // An empty scene and no layers to begin with, so that the checks at the end would see anything
    // the kernel had put there.
    director.run_with_scene(engine::Scene::create().get());
    LayerManager::getInstance().clear_layer();
    std::vector<std::string> heard;
    // All four callbacks write to one list, which therefore shows their order as well as their
    // number.
    kernel().set_link_check_report({[&] { heard.push_back("waiting"); }, [&] { heard.push_back("done"); },
                                    [&](const std::string& text) { heard.push_back(text); },
                                    [&] { heard.push_back("archive"); }});
    bool opened = false;
    kernel().get_is_link_net([&](int64_t) { opened = true; });
    // The wait is announced within the call itself, before any answer has come.
    EXPECT_EQ(heard, (std::vector<std::string>{"waiting"}));
    step_frames(7);  // offline, the answer is a failure at the next check
    EXPECT_EQ(heard, (std::vector<std::string>{"waiting", "done", "请检查你的网络连接！"}));
    EXPECT_FALSE(opened);
    EXPECT_EQ(director.running_scene()->child_count(), 0u);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), nullptr);
    // The callbacks refer to a local of this test and the kernel outlives it, so they are taken
    // out before heard goes.
    kernel().set_link_check_report({});
}

// ---- the energy tick ----

class EnergyTickTest : public GameKernelTest {
protected:
    // Acts out a closed game: stores energy, countdown and the time last seen, moves the clock by
    // the given seconds and runs a single tick, which must account for the whole span. A negative
    // number of seconds is a clock that was set back.
    void closed_with(int power, int countdown, double seconds) {
        p.init_player_power(power);
        p.init_player_left_recover_time(countdown);
        // Stored before the clock moves, since the tick measures the time closed from here.
        p.set_player_last_time(static_cast<int64_t>(now_));
        advance_clock(seconds);
        kernel().update_power_time();
    }
};

TEST_F(EnergyTickTest, EnergyEarnedWhileClosedIsCreditedByTheFirstTick) {
    struct Case {
        int power, countdown;
        double closed;
        int power_after, countdown_after;
    };
    // A unit takes 600 seconds. With 600 left, 1300 seconds bring two units and use 100 of the
    // next 600, so 500 remain. With 50 left, units come after 50, 650 and 1250 seconds; that makes
    // 15, which is full, and the countdown rests at 600. A clock set back by 60 seconds changes
    // nothing.
    for (Case c : {Case{12, 600, 1300, 14, 500}, Case{12, 50, 1300, 15, 600}, Case{12, 600, -60, 12, 600},
                   Case{12, 300, 0, 12, 300}}) {
        SCOPED_TRACE(c.closed);
        closed_with(c.power, c.countdown, c.closed);
        EXPECT_EQ(p.get_player_power(), c.power_after);
        EXPECT_EQ(p.get_player_left_recover_time(), c.countdown_after);
    }
}

TEST_F(EnergyTickTest, TheTickSavesTheEnergyOnTheWorkerAndOtherChangesAtOnce) {
    p.init_player_power(10);
    p.init_player_left_recover_time(600);
    p.set_player_last_time(static_cast<int64_t>(now_));
    // Puts the energy of 10 on disk first, so that the text kept in before is the state just ahead
    // of the tick.
    ASSERT_TRUE(kernel().write_player_base_data());
    const std::string before = text_of("player_base_data");
    {
        // While the gate stands, a save handed to the worker waits, which makes the moment between
        // the change and its saving visible.
        testenv::WorkerGate gate;
        advance_clock(600);
        kernel().update_power_time();
        EXPECT_EQ(p.get_player_power(), 11);
        EXPECT_EQ(text_of("player_base_data"), before) << "the frame does not wait for the disk";
    }
    // With the gate gone, the waiting save has to arrive with the 11 units.
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_base_data").get("player_power").as_int(), 11);
    {
        testenv::WorkerGate gate;
        advance_clock(1);
        kernel().update_power_time();  // queued behind the gate
        p.add_player_power(2);         // outside the tick: on disk at once, and the queued one must not undo it
        // 11 and 2 more, on disk although the worker is still held up: this save does not go
        // through the queue.
        EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_base_data").get("player_power").as_int(), 13);
    }
    // Read again after the gate has opened. The queued save was made at 11, before the 2 were
    // added; written now, it would put the older number back.
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_base_data").get("player_power").as_int(), 13);
    sign_in_again();
    EXPECT_EQ(p.get_player_power(), 13);
}

TEST_F(EnergyTickTest, TimeAtFullEnergyEarnsNothing) {
    // A first tick at full energy, so that the hour which follows is one spent full.
    kernel().update_power_time();
    advance_clock(3600);
    kernel().update_power_time();
    p.add_player_power(-3);
    advance_clock(1);
    kernel().update_power_time();
    // 15 less 3, with one second counted. Had the full hour been kept, its 3600 seconds would be
    // worth 6 units and fill the gap at once.
    EXPECT_EQ(p.get_player_power(), 12);
    EXPECT_EQ(p.get_player_left_recover_time(), 599);
}

TEST_F(EnergyTickTest, TheUnlimitedModeEndsFullAfterItsSpan) {
    auto& store = engine::KeyValueStore::instance();
    p.init_player_power(5);
    p.set_player_last_time(static_cast<int64_t>(now_));
    store.set_bool("is_Unlimit_Power", true);
    // tm_first is the start of the span and the 3600 below its length: the mode still holds after
    // 3599 seconds and ends with the next one.
    store.set_int("tm_first", static_cast<int64_t>(now_));
    p.set_player_left_cover_time(3600);
    advance_clock(3599);
    kernel().update_power_time();
    EXPECT_TRUE(Player::is_unlimited_power());
    advance_clock(1);
    kernel().update_power_time();
    EXPECT_FALSE(Player::is_unlimited_power());
    // The end of the mode fills the energy from 5 to 15 and sets the countdown back to a whole
    // 600.
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(p.get_player_left_recover_time(), 600);
}

TEST_F(EnergyTickTest, TheUnlimitedCountdownIsTheSpanLeftAlsoAfterTimeClosed) {
    struct Case {
        double closed;
        int countdown_after;
    };
    auto& store = engine::KeyValueStore::instance();
    // What is left is 3600 less the seconds closed: 1800 after 1800, 10 after 3590. The start is
    // stored anew in each round, because the clock has moved on since the one before.
    for (Case c : {Case{1, 3599}, Case{1800, 1800}, Case{3590, 10}, Case{600, 3000}}) {
        SCOPED_TRACE(c.closed);
        store.set_bool("is_Unlimit_Power", true);
        store.set_int("tm_first", static_cast<int64_t>(now_));
        closed_with(5, 3600, c.closed);
        EXPECT_TRUE(Player::is_unlimited_power());
        EXPECT_EQ(p.get_player_left_recover_time(), c.countdown_after);
    }
}

TEST_F(EnergyTickTest, ExpiredBatchesGoOneATick) {
    p.add_player_bag_info_by_id("item_501", 1);
    // The pause gives the second batch a later time than the first; they hold 1 and 2 units.
    advance_clock(10);
    p.add_player_bag_info_by_id("item_501", 2);
    // Now both batches are more than a day old, yet a tick removes just one: the count goes from 3
    // to 2 and then to 0, and each removal sends one event for the game and one for the bag.
    advance_clock(86400 + 10);
    clear_records();
    kernel().update_power_time();
    EXPECT_EQ(p.get_player_bag_info_by_id("item_501").get("item_num").as_int(), 2);
    kernel().update_power_time();
    EXPECT_EQ(p.get_player_bag_info_by_id("item_501").get("item_num").as_int(), 0);
    EXPECT_EQ(events(E::remove_limited_time_item_from_game), 2);
    EXPECT_EQ(events(E::remove_limited_time_item_from_bag), 2);
    EXPECT_EQ(SAFE_REQUIRE_WITH_ID("player_bag_data").get(1).get("item_num").as_int(), 0);
}

TEST_F(EnergyTickTest, OneTickASecondThroughSceneChangesAndSecondSignIns) {
    p.init_player_power(10);
    p.init_player_left_recover_time(600);
    p.set_player_last_time(static_cast<int64_t>(now_));
    kernel().run_time();
    // Stands for a second sign-in, which must not make the countdown run faster.
    kernel().run_time();
    auto& director = engine::Director::instance();
    director.run_with_scene(engine::Scene::create().get());
    for (int second = 0; second < 5; ++second) {
        advance_clock(1);
        // The clock supplies the time and the steps of the director drive the timer, so each round
        // moves both by one second. In the third round the scene changes between the two half
        // steps, where a timer tied to the old scene would be lost.
        director.step(0.5);
        if (second == 2) director.replace_scene(engine::Scene::create().get());
        director.step(0.5);
    }
    EXPECT_EQ(p.get_player_left_recover_time(), 595);
}

}  // namespace

namespace {

TEST_F(GameKernelTest, NumbersOutOfRangeInASaveAreTreatedAsAbsent) {
    struct Case {
        const char* group;
        const char* pattern;
        const char* replacement;
        // The log prints the number in its own form: 1e308 in the file is reported as 1e+308.
        const char* logged;
        std::function<void(Player&)> check;
    };
    auto mission = [](Player& p) { return p.get_player_mission_info_by_id("mission_001"); };
    // All replacements are well-formed numbers, so it is their range alone that has them refused.
    // What an absent field becomes depends on the field: 0 for gold, 15 for energy, 600 for the
    // countdown.
    const std::vector<Case> cases = {
        {"player_base_data", "player_gold = 700", "player_gold = -5", "player_gold holds -5",
         [](Player& p) { EXPECT_EQ(p.get_player_gold(), 0); }},
        {"player_base_data", "player_gold = 700", "player_gold = 1e308", "player_gold holds 1e+308",
         [](Player& p) { EXPECT_EQ(p.get_player_gold(), 0); }},
        {"player_base_data", "player_power = 15", "player_power = 2147483647", "player_power holds 2147483647",
         [](Player& p) { EXPECT_EQ(p.get_player_power(), 15); }},
        {"player_base_data", "player_addition_max_power = 0", "player_addition_max_power = -2147483648",
         "player_addition_max_power holds -2147483648", [](Player& p) { EXPECT_EQ(p.get_player_max_power(), 15); }},
        {"player_base_data", "player_left_recover_time = [0-9]+", "player_left_recover_time = -2000000000",
         "player_left_recover_time holds -2000000000",
         [](Player& p) { EXPECT_EQ(p.get_player_left_recover_time(), 600); }},
        {"player_mission_data", "star_count = 0", "star_count = 1e308", "mission_001.star_count holds 1e+308",
         [&](Player& p) { EXPECT_EQ(mission(p).get("star_count").as_number(), 0); }},
        {"player_mission_data", "max_score = 900", "max_score = -12345", "mission_001.max_score holds -12345",
         [&](Player& p) { EXPECT_EQ(mission(p).get("max_score").as_number(), 0); }},
        // The batches are refused whole; the count they held is kept in a batch received now.
        {"player_bag_data", "\\bnum = 1,", "num = 2e9,", "item_501.limited_time_item_vector holds table",
         [](Player& p) {
             Value r = p.get_player_bag_info_by_id("item_501");
             EXPECT_EQ(r.get("item_num").as_number(), 1);
             EXPECT_EQ(r.get("limited_time_item_vector").get(1).get("num").as_number(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        GameKernel::getInstance().clear_player_data();
        p.add_player_gold(700);
        p.set_player_mission_is_pass("mission_001");
        p.set_player_mission_score_by_id("mission_001", 900);
        p.add_player_bag_info_by_id("item_501", 1);
        // Comes after the last change made through Player, because a later save of the group would
        // write over the edited text.
        edit(c.group, c.pattern, c.replacement);
        clear_records();
        sign_in_again();
        EXPECT_TRUE(logged(c.logged));
        c.check(p);
    }
}

// A save of a newer game holds fields and records this game does not read: its own writes keep
// them as they were, so that game finds its items, levels and fields again.
TEST_F(GameKernelTest, WhatANewerGameSavedIsWrittenBackAsItWas) {
    struct Case {
        const char* group;
        const char* pattern;
        const char* replacement;
        const char* kept;  // in the group's text after this game's writes
    };
    // An unknown field is added to the base, weekly and mission groups, and a whole record to the
    // bag. The bag's pattern takes the closing brace of the table, and the replacement puts it
    // back behind record 16.
    const std::vector<Case> cases = {
        {"player_base_data", "player_gold = 700,", "player_gold = 700, player_ticket = 42,", "player_ticket = 42,"},
        {"player_weekly_challenge_data", "conch_count = 0,", "conch_count = 0, pearl_count = 9,", "pearl_count = 9,"},
        {"player_bag_data", "\\}\\s*return", "[16] = { item_id = \"item_601\", item_num = 7 } } return",
         "item_id = \"item_601\",\n        item_num = 7,"},
        {"player_mission_data", "mission_id = \"mission_001\",", "mission_id = \"mission_001\", best_time = 37,",
         "best_time = 37,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        GameKernel::getInstance().clear_player_data();
        p.add_player_gold(700);
        edit(c.group, c.pattern, c.replacement);
        // The first round shows that a write keeps the unknown parts of the edited file, the
        // second that they also survive being read back from a file this game wrote.
        for (int start = 0; start < 2; ++start) {
            sign_in_again();
            EXPECT_EQ(p.get_player_gold(), 700);
            // The record added at 16 is kept for the file but not offered to play, which still
            // sees 15 items.
            EXPECT_EQ(p.get_player_bag_info_vector().len(), 15);
            kernel().writePlayerAllData();
            EXPECT_NE(text_of(c.group).find(c.kept), std::string::npos) << text_of(c.group);
        }
        // A cleared profile starts without it.
        GameKernel::getInstance().clear_player_data();
        EXPECT_EQ(text_of(c.group).find(c.kept), std::string::npos);
    }
}

// An earlier version saved the gold achievement's count with the fraction a gold bonus leaves:
// the count is read as its whole part, not reset, and goes back to the file whole.
TEST_F(GameKernelTest, ACountSavedWithAFractionKeepsItsWholePart) {
    struct Case {
        const char* group;
        const char* pattern;
        const char* replacement;
        std::function<double(Player&)> count;
        double expected;
    };
    // $01 is the first group written with two digits. With $1 the digits of the new number would
    // run into it: $11234.5 would be read as group 11. So $011234.5 means the matched text
    // followed by 1234.5, and $012.75 the matched text followed by 2.75.
    const std::vector<Case> cases = {
        {"player_achv_data", "(achv_id = \"achv_06\",\\s*finish_count = )1234", "$011234.5",
         [](Player& p) { return *p.get_player_achv_finish_count_by_id("achv_06"); }, 1234},
        {"player_daily_task_data", "(task_id = \"task_01\",\\s*finish_count = )0", "$012.75",
         [](Player& p) { return *p.get_player_daily_task_finish_count_by_id("task_01"); }, 2},
        {"player_base_data", "player_power = 15", "player_power = 7.5",
         [](Player& p) { return static_cast<double>(p.get_player_power()); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        GameKernel::getInstance().clear_player_data();
        p.add_player_gold(1234);
        edit(c.group, c.pattern, c.replacement);
        sign_in_again();
        EXPECT_EQ(c.count(p), c.expected);
        // Replaces the edited text by this game's own, so that the second sign-in reads the count
        // as it was written back.
        kernel().write_group(c.group);
        sign_in_again();
        EXPECT_EQ(c.count(p), c.expected);
    }
}

// -1 marks a weekly bonus earned today; a restart that lost it would let the same day earn it again.
TEST_F(GameKernelTest, TheWeeklyBonusCountersKeepTheirEarnedMarkAcrossARestart) {
    struct Case { int stored, loaded; bool refused; };
    // -1 is a mark and loads as it is; -2 is below the range, is reported and loads as 0.
    for (const Case& c : {Case{-1, -1, false}, Case{2, 2, false}, Case{-2, 0, true}}) {
        SCOPED_TRACE(c.stored);
        GameKernel::getInstance().clear_player_data();
        p.set_player_weekly_challenge_go_to_play_times(c.stored);
        p.set_player_weekly_challenge_add_friend_times(c.stored);
        clear_records();
        sign_in_again();
        EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), c.loaded);
        EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), c.loaded);
        // Compared with the flag and not just expected to be true, so that a report about -1 or 2
        // fails as well.
        EXPECT_EQ(logged("go_to_play_times holds"), c.refused);
    }
}

TEST_F(GameKernelTest, AClockOfTheKeyValueStoreOutOfRangeIsTreatedAsAbsent) {
    // The two ends of the type. The present time less the lowest value would overflow, so such a
    // clock has to be dropped before a span is formed from it.
    for (int64_t bad : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(bad);
        // Leaves 12 of 15, so that the refill can be seen; the next round starts full again.
        p.add_player_power(-3);
        engine::KeyValueStore::instance().set_int("player_last_time", bad);
        sign_in_again();
        EXPECT_TRUE(logged("player_last_time " + std::to_string(bad) + " is no time"));
        kernel().update_power_time();  // long closed: refilled, without overflowing
        EXPECT_EQ(p.get_player_power(), 15);
    }
}

TEST_F(EnergyTickTest, AFarNegativeCountdownWrapsInOneWrite) {
    p.init_player_power(12);
    p.init_player_left_recover_time(-2000000000);
    p.set_player_last_time(static_cast<int64_t>(now_));
    advance_clock(1);
    clear_records();
    kernel().update_power_time();
    // Adding 600 at a time would take over three million steps from -2000000000. At most two
    // events show that the countdown is brought back into its range by one calculation and not
    // announced step by step.
    EXPECT_LE(events(E::player_time_change), 2);
    EXPECT_GT(p.get_player_left_recover_time(), 0);
    EXPECT_LE(p.get_player_left_recover_time(), 600);
}

TEST_F(EnergyTickTest, BatchesNearTheIntegerLimitSumWithoutOverflowing) {
    p.add_player_bag_info_by_id("item_501", 1000000000);
    p.add_player_bag_info_by_id("item_501", 1000000000);
    p.add_player_bag_info_by_id("item_501", 1000000000);
    // The three batches hold 3000000000 together, more than an int can, so the count stops at the
    // largest int.
    EXPECT_EQ(p.get_player_bag_info_by_id("item_501").get("item_num").as_number(), 2147483647);
}

}  // namespace
