/*
 * Checks the daily sign-in board against the player's profile. The fixture opens a board for a
 * given time, taps its claim button and lets frames pass, and the tests then read the rewards, the
 * sign count, the event count and the board's widgets. The last two tests set the sign-in fields
 * by hand and call SignBoardLayer::can_sign directly, because that call both decides whether a
 * claim is offered and can set the sign count back to zero.
 */
#include "UI/Layer/SignBoardLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/Text.h"
#include "support/RewardScreenTest.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kJan15 = 1'800'000'000;  // 2027-01-15 08:00 UTC

class SignBoardLayerTest : public testenv::RewardScreenTest {
protected:
    engine::Ptr<SignBoardLayer> open(int64_t at) {
        auto b = SignBoardLayer::create(at);
        LayerManager::getInstance().add_layer_to_scene(b.get());
        step_frames(30);
        return b;
    }
    // Claims on the board of that time and lets it close by itself.
    void sign(int64_t at) {
        auto b = open(at);
        tap(b->widget("node/image_dia/button_get"));
        step_frames(90);
        // A fatal assertion returns from this helper only, so after a failure here the calling
        // test still runs on.
        ASSERT_FALSE(LayerManager::getInstance().contains(b.get()));
    }
    static engine::CalendarDate date(int64_t t) { return engine::Clock::instance().local_date(t); }
    int bag(const std::string& item) { return p.get_player_bag_info_by_id(item).get("item_num").to_int(); }
};

TEST_F(SignBoardLayerTest, AClaimGivesTheDaysRewardOnceAndTheBoardClosesByItself) {
    const double gold = p.get_player_gold();
    sign(kJan15);
    EXPECT_EQ(p.get_player_gold(), gold + 1000);
    EXPECT_EQ(p.get_num_sign(), 1);
    EXPECT_EQ(events("sign_in_image_mark_event"), 1);

    // One hour later on the same day, so the claim button has to give way to the close button.
    auto again = open(kJan15 + 3600);
    EXPECT_FALSE(again->widget("node/image_dia/button_get")->visible());
    EXPECT_TRUE(again->widget("node/image_dia/button_close")->visible());
    EXPECT_TRUE(again->day_cell(1)->find_descendant("image_get")->visible());
    EXPECT_TRUE(again->day_cell(2)->find_descendant("image_pen")->visible());
    EXPECT_EQ(text_of(again->root(), "text_month"), "1");
    // The cycle has 28 days, so cell 29 stays hidden although January has 31.
    EXPECT_FALSE(again->day_cell(29)->visible());
    EXPECT_EQ(p.get_player_gold(), gold + 1000);
}

// The sign-in button's board and the hub's own one both open when the server's time comes late.
TEST_F(SignBoardLayerTest, TwoBoardsOpenAtOncePayTheDayOnce) {
    const double gold = p.get_player_gold();
    auto below = open(kJan15);
    // The second board claims the day and closes, which leaves the first one with a claim button
    // drawn before that claim.
    sign(kJan15);
    ASSERT_TRUE(LayerManager::getInstance().contains(below.get()));
    ASSERT_TRUE(below->widget("node/image_dia/button_get")->visible());
    tap(below->widget("node/image_dia/button_get"));
    step_frames(90);
    EXPECT_EQ(p.get_player_gold(), gold + 1000);
    EXPECT_EQ(p.get_num_sign(), 1);
    EXPECT_EQ(events("sign_in_image_mark_event"), 1);
    // The late tap pays nothing but brings the outdated board up to date, so it can be closed.
    EXPECT_FALSE(below->widget("node/image_dia/button_get")->visible());
    EXPECT_TRUE(below->widget("node/image_dia/button_close")->visible());
}

TEST_F(SignBoardLayerTest, SevenDaysInARowReachTheBoxWithBothItsItems) {
    for (int d = 0; d < 6; ++d) sign(kJan15 + d * kDay);
    // Counted after six claims, so the differences below belong to the seventh day alone.
    const int bombs = bag("item_303"), more = bag("item_305");
    auto b = open(kJan15 + 6 * kDay);
    EXPECT_FALSE(b->day_cell(7)->find_descendant("text_num")->visible());
    tap(b->widget("node/image_dia/button_get"));
    step_frames(90);
    EXPECT_EQ(p.get_num_sign(), 7);
    EXPECT_EQ(bag("item_303"), bombs + 1);
    EXPECT_EQ(bag("item_305"), more + 1);
}

TEST_F(SignBoardLayerTest, TheDayRuleByWholeDates) {
    struct Case {
        const char* what;
        int num_sign;
        int64_t last_claim;  // 0: never
        int64_t opened;
        bool offered;
        // The count once can_sign has run: 12 claims, the last on the 25th, become 0 on the 3rd
        // because the month has changed, while 28 claims stay 28 within their month and block
        // another.
        int num_after;
    };
    // January has 31 days, so 15 + 17 = 32 is 1 February and 15 + 19 = 34 is 3 February.
    const int64_t jan25 = kJan15 + 10 * kDay, feb3 = kJan15 + 19 * kDay, feb1 = kJan15 + 17 * kDay;
    for (const Case& c : {
             Case{"first opening on the 15th", 0, 0, kJan15, true, 0},
             Case{"signed today", 3, kJan15, kJan15 + 60, false, 3},
             Case{"the next day", 3, kJan15, kJan15 + kDay, true, 3},
             Case{"all 28 taken, same month", 28, jan25, jan25 + 2 * kDay, false, 28},
             Case{"all 28 taken, the 1st of the next month", 28, jan25, feb1, true, 0},
             Case{"the 25th, then the 3rd of the next month", 12, jan25, feb3, true, 0},
         }) {
        p.set_num_sign(c.num_sign);
        p.set_today_is_sign(c.last_claim != 0);
        p.set_last_sign_day(c.last_claim ? date(c.last_claim).day : 0);
        // The day number alone cannot tell one month from another, so the whole date is stored
        // beside it as an ordinal.
        if (c.last_claim) p.set_reset_date("last_sign_day", date(c.last_claim).ordinal());
        else p.get_player_base_data().set("last_sign_day_date", engine::Value());
        // Has to run before the count is read, since can_sign itself does the restart.
        EXPECT_EQ(SignBoardLayer::can_sign(date(c.opened)), c.offered) << c.what;
        EXPECT_EQ(p.get_num_sign(), c.num_after) << c.what;
    }
}

// Only the day number 20 is set here, with no date. The 2nd differs from 20, so it is a new day
// despite the signed flag, and the 9 claims stay. The 1st is tried last because it sets the count
// to 0.
TEST_F(SignBoardLayerTest, AnOlderSaveWithoutTheDateRestartsOnTheFirst) {
    p.set_num_sign(9);
    p.set_last_sign_day(20);
    p.set_today_is_sign(true);
    EXPECT_TRUE(SignBoardLayer::can_sign(date(kJan15 - 13 * kDay)));  // the 2nd: a new day, no restart
    EXPECT_EQ(p.get_num_sign(), 9);
    EXPECT_TRUE(SignBoardLayer::can_sign(date(kJan15 - 14 * kDay)));  // the 1st
    EXPECT_EQ(p.get_num_sign(), 0);
}

}  // namespace
