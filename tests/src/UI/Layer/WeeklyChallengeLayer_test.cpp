/*
 * Tests the weekly challenge hub: its day and week resets, reward tiers, rankings and the start of
 * a run. State lives in the shared player record, so a hub test first calls settle_resets() and
 * sets the record, then opens the hub and presses widgets by path. The order matters, because
 * opening the hub applies the resets and would overwrite values stored under an old date. Time
 * comes from now_, which some tests move across midnight. The pure rules, such as the countdown
 * and the page to turn to, are called directly as static functions.
 */
#include "UI/Layer/WeeklyChallengeLayer.h"

#include <gtest/gtest.h>

#include <ctime>

#include "UI/Layer/WeekgameTimeLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "support/ScreenBox.h"
#include "support/WeeklyScreenTest.h"

namespace {

// tm counts years from 1900 and months from 0, and timegm reads the fields as UTC. The engine then
// turns the result into a local date, so the cases need a zone in which their hours stay on the
// dates written, as with 8:00 and 23:00 on one day. The default hour is noon, far from either
// midnight.
int64_t utc(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm));
}

// A finger on the widget's centre: what is hidden, turned off or covered does not answer.
void press(engine::Widget* w) {
    // The centre is worked out once, so the release lands at the same point even if the touch
    // moves the widget. The dispatcher finds what lies there, which may be another widget on top.
    const engine::Size& s = w->content_size();
    const engine::Vec2 at = w->convert_to_world_space(engine::Vec2(s.width / 2, s.height / 2));
    auto& events = engine::Director::instance().event_dispatcher();
    events.touch_began(1, at);
    events.touch_ended(1, at);
}

class WeeklyHubTest : public testenv::WeeklyScreenTest {
protected:
    void SetUp() override {
        WeeklyScreenTest::SetUp();
        // Opening the hub asks for the friends' ranking, so an empty answer is ready by default; a
        // test that wants rows sets its own before open().
        answer("seaVenture/getfriendRanklist", R"({"errCode": 0, "result": []})");
    }
    // The hub is built for the clock's current now_, so a test that needs another date sets it
    // before this call. The returned pointer keeps the hub alive after it has left the scene.
    engine::Ptr<WeeklyChallengeLayer> open() {
        auto hub = WeeklyChallengeLayer::create(static_cast<int64_t>(now_));
        LayerManager::getInstance().add_layer_to_scene(hub.get());
        return hub;
    }
    static std::string text(ModalLayer& l, const std::string& path) { return l.widget_as<engine::Text>(path)->string(); }
    // The hub is built on today; the record's resets are already stored for today.
    void settle_resets() { WeeklyChallengeLayer::apply_resets(static_cast<int64_t>(now_)); }
};

TEST_F(WeeklyHubTest, ResetsFollowTheDayAndTheMondayWeekAcrossYearsAndMonths) {
    struct Case {
        int64_t last, now;
        bool new_day, new_week;
    };
    // The week runs from Monday to Sunday. The step from 31 December to 1 January falls inside
    // one, Monday 28 to Sunday 3, so the day resets and the week does not.
    const Case cases[] = {
        {utc(2027, 1, 15, 8), utc(2027, 1, 15, 23), false, false},  // same day
        {utc(2027, 1, 15), utc(2027, 1, 16), true, false},           // Friday to Saturday
        {utc(2027, 1, 17), utc(2027, 1, 18), true, true},            // Sunday to Monday
        {utc(2026, 12, 31), utc(2027, 1, 1), true, false},           // a Friday new year: still week 0
        {utc(2027, 1, 2), utc(2027, 1, 4), true, true},              // the first Monday of the year
        {utc(2027, 1, 31), utc(2027, 2, 1), true, true},             // a month wraps on a Monday
        {utc(2027, 3, 10), utc(2027, 2, 10), false, false},          // a clock set back resets nothing
    };
    for (const Case& c : cases) {
        // The last resets were made at c.last.
        const engine::CalendarDate last = engine::Clock::instance().local_date(c.last);
        // Each reset leaves two marks: a number in the player's record and a date under the same
        // key. The day of the year starts again each January, so on its own it cannot tell a new
        // year from a clock set back.
        p.set_player_weekly_challenge_lase_challenge_day(last.day_of_year);
        p.set_reset_date("lase_challenge_day", last.ordinal());
        p.set_player_weekly_challenge_lase_challenge_week(last.week);
        p.set_reset_date("lase_challenge_week", last.week_ordinal());
        p.set_player_weekly_challenge_today_challenge_num(1);
        p.set_player_weekly_challenge_go_to_play_times(2);
        p.set_player_weekly_challenge_add_friend_times(1);
        p.set_player_weekly_challenge_conch_once_num(120);
        p.set_player_weekly_challenge_conch_count(700);
        p.set_player_weekly_challenge_today_reward_info_is_get_by_id("today_reward_01", true);
        p.set_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_01", true);
        WeeklyChallengeLayer::apply_resets(c.now);
        const std::string at = std::to_string(c.last) + " -> " + std::to_string(c.now);
        EXPECT_EQ(p.get_player_weekly_challenge_go_to_play_times(), c.new_day ? 0 : 2) << at;
        EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), c.new_day ? 0 : 1) << at;
        EXPECT_EQ(p.get_player_weekly_challenge_conch_once_num(), c.new_day ? 0 : 120) << at;
        EXPECT_EQ(*p.get_player_weekly_challenge_today_reward_info_is_get_by_id("today_reward_01"), !c.new_day) << at;
        // Attempts belong to the week: a new day leaves the 1 as it is, and a new Monday sets 2
        // instead of clearing to 0. The day's claims and the latest run go back with the day, the
        // week's count and claims with the week.
        EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), c.new_week ? 2 : 1) << at;
        EXPECT_EQ(p.get_player_weekly_challenge_conch_count(), c.new_week ? 0 : 700) << at;
        EXPECT_EQ(*p.get_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_01"), !c.new_week) << at;
    }
}

TEST(WeeklyClock, CountsDownToTheWeeksAndTheDaysEnd) {
    struct Case {
        int weekday, seconds;
        const char *week, *day;
    };
    // Weekday 0 is Sunday, the last day of the week, so the full days left are 0 for Sunday, 6 for
    // Monday and 2 for Friday. The rest is 86400 minus the seconds gone: 8:30:15 leaves 15:29:45.
    // At midnight exactly this gives 24:00:00, not 00:00:00 with one day more.
    for (const Case& c : {Case{0, 86399, "0天00小时00分钟01秒后结束", "00:00:01"},
                          Case{1, 0, "6天24小时00分钟00秒后结束", "24:00:00"},
                          Case{5, 8 * 3600 + 30 * 60 + 15, "2天15小时29分钟45秒后结束", "15:29:45"}}) {
        engine::CalendarDate d;
        d.weekday = c.weekday;
        d.seconds_of_day = c.seconds;
        auto [week, day] = WeeklyChallengeLayer::get_electronic_clock(d);
        EXPECT_EQ(week, c.week);
        EXPECT_EQ(day, c.day);
    }
}

// Pages count from 0, and the flags passed in already include the tier just claimed. An empty
// result means every tier is claimed and there is no page to turn to.
TEST(WeeklyPages, AClaimTurnsToTheNextClaimableTierElseTheNextOneToReach) {
    const std::vector<int> daily = {100, 150, 180};
    // 150 shells: tiers 1 and 2 reached. Claiming 2 first leads to 1; then nothing is claimable, so 3.
    EXPECT_EQ(WeeklyChallengeLayer::page_after_claim(daily, {false, true, false}, 150), 0u);
    EXPECT_EQ(WeeklyChallengeLayer::page_after_claim(daily, {true, true, false}, 150), 2u);
    EXPECT_EQ(WeeklyChallengeLayer::page_after_claim(daily, {true, true, true}, 200), std::nullopt);
}

TEST(WeeklySheet, ADragOpensOrClosesTheSheetByItsLengthAndWay) {
    // Short and long drags work in opposite ways: 20 closes and 50 opens, while -20 opens and -50
    // closes. At 0 and at exactly 30 either way nothing is decided, which is why the answer is
    // optional and not a plain bool.
    struct Case { double d; std::optional<bool> open; };
    for (const Case& c : {Case{20, false}, Case{-20, true}, Case{50, true}, Case{-50, false}, Case{0, std::nullopt},
                          Case{30, std::nullopt}, Case{-30, std::nullopt}})
        EXPECT_EQ(WeeklyChallengeLayer::sheet_opens(c.d), c.open) << c.d;
}

TEST_F(WeeklyHubTest, WithoutAttemptsTheStartOpensTheAttemptsScreenWhoseJewelsBuyOne) {
    settle_resets();
    p.set_player_weekly_challenge_today_challenge_num(0);
    struct Case { double jewels; int attempts; double left; };
    // One attempt costs 60 jewels. With 59 nothing is spent and a warning takes the top; with 60
    // the jewels fall to 0, the attempts screen closes and the hub behind it shows the new attempt
    // without being reopened.
    for (const Case& c : {Case{59, 0, 59}, Case{60, 1, 0}}) {
        p.set_player_weekly_challenge_today_challenge_num(0);
        p.init_player_jewel(c.jewels);
        auto hub = open();
        EXPECT_EQ(text(*hub, "node/image_dia/button_start/text_start"), "获得机会");
        EXPECT_FALSE(hub->widget("node/image_dia/button_start/image_mask")->visible());
        press(hub->widget("node/image_dia/button_start"));
        auto* attempts = dynamic_cast<WeekgameTimeLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(attempts, nullptr);
        press(attempts->widget("node/panel_info/image_blue/button_buy"));
        EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), c.attempts) << c.jewels;
        EXPECT_EQ(p.get_player_jewel(), c.left);
        if (c.attempts) {
            EXPECT_EQ(text(*hub, "node/image_dia/button_start/text_start"), "马上挑战");
            EXPECT_EQ(text(*hub, "node/image_dia/button_start/image_mask/text_times"), "1");
            EXPECT_EQ(LayerManager::getInstance().get_top_layer(), hub.get());
        } else {
            EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "WarningLayer");
        }
        LayerManager::getInstance().clear_layer();
        hub->remove_from_parent();
    }
}

TEST_F(WeeklyHubTest, TiersAreLiveFromTheirTargetAndPayOnce) {
    settle_resets();
    // 150 equals the second daily target, which text_num shows below, and 500 equals the first
    // weekly one: a target counts as reached when it is met exactly.
    p.set_player_weekly_challenge_conch_once_num(150);
    p.set_player_weekly_challenge_conch_count(500);
    auto hub = open();
    // Looks the button up anew on each call, so the same helper serves both page views and both
    // hubs. The button is visible while its tier can be claimed.
    auto claim = [&](engine::PageView* view, std::size_t i) {
        return static_cast<engine::Widget*>(view->page(i)->child_by_name("image_reward")->child_by_name("button_get"));
    };
    EXPECT_TRUE(claim(hub->day_pages(), 0)->visible());
    EXPECT_TRUE(claim(hub->day_pages(), 1)->visible());
    EXPECT_FALSE(claim(hub->day_pages(), 2)->visible());
    EXPECT_TRUE(claim(hub->week_pages(), 0)->visible());  // exactly 500
    EXPECT_FALSE(claim(hub->week_pages(), 1)->visible());
    EXPECT_EQ(text(*hub, "node/image_rank/text_collect"), "我的收集：500个");

    const double gold = p.get_player_gold();
    // press() works by screen position, so the second page has to be turned into view before its
    // button can answer.
    press(hub->widget("node/image_dia/panel_day_reward/button_right"));
    EXPECT_EQ(text(*hub, "node/image_dia/panel_day_reward/text_num"), "150");
    press(claim(hub->day_pages(), 1));
    // Tier 1 is still open, so the view goes back to page 0; after that claim nothing reached is
    // left and it moves on to page 2.
    EXPECT_EQ(hub->day_pages()->current_page_index(), 0u);
    step_frames(120);  // the item-received animation takes every touch while it plays
    press(claim(hub->day_pages(), 0));
    EXPECT_EQ(hub->day_pages()->current_page_index(), 2u);
    step_frames(120);
    press(claim(hub->week_pages(), 0));
    EXPECT_EQ(p.get_player_gold(), gold + 1500);
    EXPECT_EQ(p.get_player_weekly_challenge_today_reward_info_is_get_by_id("today_reward_02"), true);
    EXPECT_EQ(p.get_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_01"), true);

    // A new hub shows them claimed and opens on the tier after them.
    hub->close_self();
    auto again = open();
    EXPECT_FALSE(claim(again->day_pages(), 1)->visible());
    EXPECT_TRUE(again->day_pages()->page(1)->child_by_name("image_reward")->child_by_name("image_get")->visible());
    step_frames(2);
    EXPECT_EQ(again->day_pages()->current_page_index(), 2u);
    press(claim(again->week_pages(), 0));
    EXPECT_EQ(p.get_player_gold(), gold + 1500);
}

// The week's count is read whole at any size the record holds, inside the rankings' panel and
// clear of its tabs.
TEST_F(WeeklyHubTest, TheWeeksCountOfEveryLengthStaysInsideThePanelClearOfTheTabs) {
    settle_resets();
    for (int count : {0, 500, 123456, 9999999, 1000000000}) {
        SCOPED_TRACE(count);
        p.set_player_weekly_challenge_conch_count(count);
        auto hub = open();
        auto* collect = hub->widget_as<engine::Text>("node/image_rank/text_collect");
        EXPECT_EQ(collect->string(), "我的收集：" + std::to_string(count) + "个");
        if (count < 1000) { EXPECT_EQ(collect->label()->scale(), 1) << "a short count keeps its size"; }
        const testenv::ScreenBox box = testenv::ScreenBox::of(collect);
        EXPECT_TRUE(box.inside(testenv::ScreenBox::of(hub->widget("node/image_rank")))) << box;
        EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(hub->widget("node/image_rank/button_world")))) << box;
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(WeeklyHubTest, AShortClaimListIsExtendedUnclaimed) {
    settle_resets();
    // A record with two entries where the hub has five week tiers. Opening it fills the list up to
    // five with is_get false, so week_reward_05 has an answer, and 6000 shells are enough to make
    // the fifth page's button show.
    engine::Value two = engine::Value::list({engine::Value::record({{"week_reward_id", "week_reward_01"}, {"is_get", true}}),
                                             engine::Value::record({{"week_reward_id", "week_reward_02"}, {"is_get", false}})});
    p.set_player_weekly_challenge_week_reward_info(two);
    p.set_player_weekly_challenge_conch_count(6000);
    auto hub = open();
    EXPECT_EQ(p.get_player_weekly_challenge_week_reward_info().len(), 5);
    EXPECT_EQ(p.get_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_05"), false);
    EXPECT_TRUE(hub->week_pages()->page(4)->child_by_name("image_reward")->child_by_name("button_get")->visible());
}

TEST_F(WeeklyHubTest, RankingsFillTheFriendsListAndOnFirstSelectionTheWorldPodium) {
    settle_resets();
    answer("seaVenture/getfriendRanklist",
           R"({"errCode": 0, "result": [{"rank": 1, "name": "me", "score": 40, "sex": "3", "headUrl": "", "guid": "p1"}]})");
    auto row = [](int i) {
        return "{\"rank\": " + std::to_string(i) + ", \"name\": \"n" + std::to_string(i) + "\", \"score\": " +
               std::to_string(100 - i) + ", \"sex\": \"0\", \"headUrl\": \"\", \"guid\": \"g" + std::to_string(i) + "\"}";
    };
    answer("seaVentureMgr/showRanklist",
           "{\"errCode\": 0, \"result\": [" + row(1) + "," + row(2) + "," + row(3) + "," + row(4) + "," + row(5) + "]}");
    auto hub = open();
    settle();
    auto* friends = hub->widget_as<engine::ListView>("node/image_rank/node/rank_friends");
    ASSERT_EQ(friends->item_count(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Text*>(friends->item(0)->child_by_name("text_name"))->string(), "me");
    EXPECT_EQ(dynamic_cast<engine::Text*>(friends->item(0)->child_by_name("text_num"))->string(), "40");
    // The world list is left until its tab is pressed, so opening the hub makes no request for it.
    EXPECT_FALSE(hub->world_requested());

    // World, friends, world: the second visit to the tab has to use the list already there, hence
    // one call.
    press(hub->widget("node/image_rank/button_world"));
    press(hub->widget("node/image_rank/button_friends"));
    press(hub->widget("node/image_rank/button_world"));
    settle();
    EXPECT_EQ(calls_of("seaVentureMgr/showRanklist").size(), 1u);
    auto* world = hub->widget_as<engine::ListView>("node/image_rank/node/rank_world");
    ASSERT_EQ(world->item_count(), 5u);  // the podium, rows 4 and 5, two spare
    // Item 0 holds ranks 1 to 3 together, so a rank from 4 on sits at rank - 3: rank 4 is item 1,
    // rank 5 is item 2. Items 3 and 4 are the spare ones, and the last is hidden.
    EXPECT_EQ(dynamic_cast<engine::Text*>(world->item(1)->child_by_name("text_rank_num"))->string(), "4");
    EXPECT_FALSE(world->item(4)->visible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(world->item(0)->child_by_name("bar")->child_by_name("panel_1")->child_by_name("text_name"))->string(), "n1");
}

// A long name stays on its line in the rows and on the podium, clear of the count beside or
// under it.
TEST_F(WeeklyHubTest, NamesOfEveryLengthStayOnTheirLineClearOfTheCounts) {
    settle_resets();
    // From a short name to ten wide characters and ten emoji, which take four bytes each in UTF-8.
    // The nine-digit score makes the count beside them wide as well.
    for (const char* name : {"me", "龘龘龘龘龘龘龘", "龘龘龘龘龘龘龘龘龘龘", "😀😀😀😀😀😀😀😀😀😀"}) {
        SCOPED_TRACE(name);
        auto row = [name](int i) {
            return "{\"rank\": " + std::to_string(i) + ", \"name\": \"" + name + "\", \"score\": 999999999, \"sex\": \"0\", "
                   "\"headUrl\": \"\", \"guid\": \"g" + std::to_string(i) + "\"}";
        };
        answer("seaVenture/getfriendRanklist", "{\"errCode\": 0, \"result\": [" + row(1) + "]}");
        // Four rows fill the podium and leave one ordinary row after it, so both layouts are
        // covered.
        answer("seaVentureMgr/showRanklist",
               "{\"errCode\": 0, \"result\": [" + row(1) + "," + row(2) + "," + row(3) + "," + row(4) + "]}");
        auto hub = open();
        settle();
        press(hub->widget("node/image_rank/button_world"));
        settle();
        auto* friends = hub->widget_as<engine::ListView>("node/image_rank/node/rank_friends");
        auto* world = hub->widget_as<engine::ListView>("node/image_rank/node/rank_world");
        ASSERT_EQ(friends->item_count(), 1u);
        ASSERT_GE(world->item_count(), 2u);
        std::vector<engine::Node*> places{friends->item(0), world->item(1)};
        for (const char* p : {"panel_1", "panel_2", "panel_3"}) places.push_back(world->item(0)->child_by_name("bar")->child_by_name(p));
        for (engine::Node* place : places) {
            auto* text = dynamic_cast<engine::Text*>(place->child_by_name("text_name"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->string(), name);
            EXPECT_EQ(text->label()->lines().size(), 1u) << place->name();
            const testenv::ScreenBox box = testenv::ScreenBox::of(text);
            EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(place->child_by_name("text_num")))) << place->name() << " " << box;
            EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(place->child_by_name("image_id")))) << place->name() << " " << box;
        }
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(WeeklyHubTest, AFailedRankingLeavesItsListEmpty) {
    settle_resets();
    fail("seaVenture/getfriendRanklist");
    auto hub = open();
    settle();
    EXPECT_EQ(hub->widget_as<engine::ListView>("node/image_rank/node/rank_friends")->item_count(), 0u);
}

TEST_F(WeeklyHubTest, ARowShowsItsBuiltInHeadUnlessItHasASocialPicture) {
    auto row = [](const char* sex, const char* url) {
        return engine::Value::record({{"sex", sex}, {"headUrl", url}, {"guid", "g"}});
    };
    // The "sex" field chooses the built-in picture: 99 falls back to the one for 0, and 3 has
    // another. With a headUrl the result is empty, meaning no built-in picture is to be shown.
    EXPECT_EQ(WeeklyChallengeLayer::head_picture(row("0", "")), WeeklyChallengeLayer::head_picture(row("99", "")));
    EXPECT_NE(WeeklyChallengeLayer::head_picture(row("3", "")), WeeklyChallengeLayer::head_picture(row("0", "")));
    EXPECT_EQ(WeeklyChallengeLayer::head_picture(row("0", "http://x/y.png")), "");
}

TEST_F(WeeklyHubTest, StartingARunSpendsAnAttemptAndClearsTheLatestRun) {
    settle_resets();
    p.set_player_weekly_challenge_today_challenge_num(1);
    p.set_player_weekly_challenge_conch_once_num(90);
    auto hub = open();
    // Drops what opening the hub recorded, so the counts below belong to the press alone.
    clear_records();
    press(hub->widget("node/image_dia/button_start"));
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 0);
    EXPECT_EQ(p.get_player_weekly_challenge_conch_once_num(), 0);
    EXPECT_EQ(events("weekgame_image_mark_event"), 1);
    EXPECT_EQ(events("daily_task_event"), 1);
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
}

// A hub opened a minute before a day or a week turned and started after it: the run is the new
// one's, so what the end screen adds is still there after the hub on the way back has reset.
TEST_F(WeeklyHubTest, ARunStartedAfterTheDayOrTheWeekTurnedCountsInTheNewOne) {
    struct Case {
        int64_t opened;
        int attempts, left;  // when the hub opens, after the start
        bool new_week;
    };
    const Case cases[] = {
        {utc(2027, 1, 15, 23, 59), 1, 0, false},  // Friday to Saturday
        {utc(2027, 1, 17, 23, 59), 0, 1, true},   // Sunday to Monday: the old week's attempts are spent
    };
    for (const Case& c : cases) {
        // The clock is set first, so that settle_resets() stores its marks for the old day.
        now_ = static_cast<double>(c.opened);
        settle_resets();
        p.set_player_weekly_challenge_today_challenge_num(c.attempts);
        p.set_player_weekly_challenge_conch_count(450);
        p.set_player_weekly_challenge_conch_once_num(120);
        auto hub = open();
        advance_clock(120);
        press(hub->widget("node/image_dia/button_start"));
        // On Saturday the one attempt is spent, 1 - 1 = 0. On Monday the week's reset gives 2
        // before the start takes one, leaving 1.
        EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), c.left) << c.opened;
        // The run's end screen, then the hub on the way back.
        p.add_player_weekly_challenge_conch_count(53);
        p.set_player_weekly_challenge_conch_once_num(53);
        // The start must have stored its marks for the new date, or this reset would wipe the run
        // just added: 450 + 53 = 503 within the week, 0 + 53 = 53 in the new one.
        WeeklyChallengeLayer::apply_resets(static_cast<int64_t>(now_));
        EXPECT_EQ(p.get_player_weekly_challenge_conch_once_num(), 53) << c.opened;
        EXPECT_EQ(p.get_player_weekly_challenge_conch_count(), c.new_week ? 53 : 503) << c.opened;
        LayerManager::getInstance().clear_layer();
        hub->remove_from_parent();
    }
}

// The attempts screen open across Sunday's midnight: the attempt bought after it comes on top of
// the new week's two, which the week's reset would otherwise overwrite, and the hub shows the new
// week, the old week's chest no longer to claim.
TEST_F(WeeklyHubTest, AnAttemptBoughtAfterTheWeekTurnedAddsToTheNewWeeksAttempts) {
    now_ = static_cast<double>(utc(2027, 1, 17, 23, 59));
    settle_resets();
    p.set_player_weekly_challenge_today_challenge_num(0);
    p.set_player_weekly_challenge_conch_count(600);
    p.init_player_jewel(60);
    auto hub = open();
    auto chest = [](WeeklyChallengeLayer& h) {
        return h.week_pages()->page(0)->child_by_name("image_reward")->child_by_name("button_get");
    };
    EXPECT_TRUE(chest(*hub)->visible());
    press(hub->widget("node/image_dia/button_start"));
    auto* attempts = dynamic_cast<WeekgameTimeLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(attempts, nullptr);
    advance_clock(120);
    press(attempts->widget("node/panel_info/image_blue/button_buy"));
    EXPECT_EQ(p.get_player_jewel(), 0);
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 3);
    EXPECT_EQ(text(*hub, "node/image_dia/button_start/image_mask/text_times"), "3");
    EXPECT_EQ(text(*hub, "node/image_rank/text_collect"), "我的收集：0个");
    EXPECT_FALSE(chest(*hub)->visible());
    hub->close_self();
    auto again = open();
    // Still 3: the reset made at the purchase has stored the new week, so opening a hub does not
    // set 2 again.
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 3);
}

// The loading scene takes over only at the next frame: a second press in this one starts nothing.
TEST_F(WeeklyHubTest, TwoPressesInOneFrameSpendOneAttempt) {
    settle_resets();
    // Two attempts, so that a second start would be possible; with one, running out would stop it
    // anyway.
    p.set_player_weekly_challenge_today_challenge_num(2);
    auto hub = open();
    clear_records();
    press(hub->widget("node/image_dia/button_start"));
    press(hub->widget("node/image_dia/button_start"));
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 1);
    EXPECT_EQ(events("daily_task_event"), 1);
}

}  // namespace
