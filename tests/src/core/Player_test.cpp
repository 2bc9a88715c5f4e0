/*
 * Checks the player's profile as Player keeps it: energy, currencies, bag, roles, skins, cards,
 * levels, stars, the weekly record and purchase offers. Tests act through Player's methods and
 * then compare up to three places: the value in memory, the saved group read through saved(), and
 * the sounds, collect animations and events recorded by the base fixture. Expected numbers build
 * on the starting profile that the first test pins down, such as 15 energy, a 600 second countdown
 * and no gold.
 */
#include "core/Player.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "core/GameKernel.h"
#include "core/NotificationUtil.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProfileTest.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {

class PlayerTest : public testenv::ProfileTest {
protected:
    // Bound while the fixture is constructed, before SetUp runs, so it stays right only as long as
    // getInstance() keeps returning the same object.
    Player& p = Player::getInstance();
    // Reads the stored group and not Player's memory, so a change that was made but not saved
    // shows up here.
    Value saved(const std::string& group) { return SAFE_REQUIRE_WITH_ID(group); }
    Value mission(int level) {
        char id[16];
        // Level numbers are padded to three digits, so 1 becomes "mission_001". The weekly row's
        // "mission_0" can't be reached this way, since 0 gives "mission_000".
        std::snprintf(id, sizeof id, "mission_%03d", level);
        return p.get_player_mission_info_by_id(std::string(id));
    }
};

TEST_F(PlayerTest, ANewProfileStartsFullWithTheFirstRoleLevelAndSection) {
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(p.get_player_max_power(), 15);
    // The countdown stands at a whole interval while energy is full, not at zero.
    EXPECT_EQ(p.get_player_left_recover_time(), 600);
    EXPECT_EQ(p.get_player_gold(), 0);
    EXPECT_EQ(p.get_player_jewel(), 0);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_101");
    EXPECT_EQ(p.get_player_cur_skin_id(), "skin_101");
    EXPECT_EQ(p.get_player_nick_name(), "Tamo");
    const Value& roles = p.get_player_role_info_vector();
    ASSERT_EQ(roles.len(), 5);
    // Lists count from 1, so i == 1 picks out the first role, the only one open at the start.
    for (int64_t i = 1; i <= 5; ++i) EXPECT_EQ(roles.get(i).get("is_unlock").as_bool(), i == 1);
    const Value& skins = p.get_player_skin_info_vector();
    ASSERT_EQ(skins.len(), 20);
    for (int64_t i = 1; i <= 20; ++i) EXPECT_EQ(skins.get(i).get("is_unlock").as_bool(), i == 1);
    EXPECT_TRUE(mission(1).get("is_enable").as_bool());
    EXPECT_FALSE(mission(2).get("is_enable").as_bool());
    // The level table has a row for "mission_0", but the player's level records leave it out.
    EXPECT_TRUE(p.get_player_mission_info_by_id("mission_0").is_nil());
    EXPECT_EQ(p.get_player_newest_section(), 1);
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 2);
    const Value& bag = p.get_player_bag_info_vector();
    ASSERT_EQ(bag.len(), 15);
    // Only the first four bag records carry a list of dated batches; the others have just a count.
    for (int64_t i = 1; i <= 15; ++i)
        EXPECT_EQ(bag.get(i).get("limited_time_item_vector").is_table(), i <= 4) << i;
    EXPECT_EQ(p.get_player_bag_info_show_vector().len(), 0);
    EXPECT_EQ(p.get_count_star_reward_can_get(), 0);
    EXPECT_FALSE(p.get_is_all_get_player_invite_reward_info());
}

TEST_F(PlayerTest, GoldHasAFloorAndAGainCountsForTheGoldAchievement) {
    // A gain of zero still plays a sound and announces the gold, but it isn't counted for the
    // achievement and uses a different sound from a real gain.
    p.add_player_gold(0);
    EXPECT_EQ(sounds_, std::vector<std::string>{"Coin_Audio"});
    EXPECT_EQ(events(E::achv_event), 0);
    EXPECT_EQ(events(E::player_gold_change), 1);
    p.add_player_gold(100);
    EXPECT_EQ(sounds_.back(), "Addcoin_Audio");
    EXPECT_EQ(p.get_player_achv_finish_count_by_id("achv_06"), 100);
    // 100 - 250 would be -150; the balance stops at 0, and the saved copy must hold the same
    // floor.
    p.add_player_gold(-250);
    EXPECT_EQ(p.get_player_gold(), 0);
    EXPECT_EQ(saved("player_base_data").get("player_gold").as_number(), 0);
}

TEST_F(PlayerTest, ACollectedGrantIsCreditedAtOnceAndTheTopBarsRedrawAfterTheAnimation) {
    p.add_player_currency_by_id("item_02", 500);
    EXPECT_EQ(collects_, std::vector<std::string>{"shop_gold"});
    // The money is in memory and saved before the animation ends; only the change event waits. A
    // game closed halfway through therefore loses nothing.
    EXPECT_EQ(p.get_player_gold(), 500);
    EXPECT_EQ(saved("player_base_data").get("player_gold").as_number(), 500);
    EXPECT_EQ(events(E::player_gold_change), 0);
    // A scene change in the animation's window loses nothing and still redraws the bars.
    engine::Director::instance().run_with_scene(engine::Scene::create().get());
    step_frames(30);
    engine::Director::instance().replace_scene(engine::Scene::create().get());
    EXPECT_EQ(events(E::player_gold_change), 0);
    // The event is still missing after 30 frames and there after 55, although the scene that was
    // running at the start has been replaced in between.
    step_frames(25);
    EXPECT_EQ(events(E::player_gold_change), 1);
    EXPECT_EQ(sounds_, std::vector<std::string>{"Addcoin_Audio"});
    EXPECT_EQ(p.get_player_gold(), 500);
}

TEST_F(PlayerTest, TheCollectAnimationPlaysOnTheRunningSceneUntilTheRedraw) {
    // The sound hook goes on recording, while the null second hook leaves the collect to Player's
    // own animation, which is what this test looks for.
    p.set_presentation({[this](const std::string& k) { sounds_.push_back(k); }, nullptr});
    auto& director = engine::Director::instance();
    director.run_with_scene(engine::Scene::create().get());
    p.add_player_bag_info_by_id("item_02", 10);
    // Searches the running scene anew on each call, by node type and z order 999, so no pointer to
    // a node already removed is kept.
    auto spine = [&]() -> engine::SkeletonNode* {
        for (auto& child : director.running_scene()->children())
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(child.get()); s && child->local_z_order() == 999) return s;
        return nullptr;
    };
    ASSERT_NE(spine(), nullptr);
    EXPECT_EQ(spine()->current_animation(0), "main_gold");
    EXPECT_DOUBLE_EQ(spine()->time_scale(), 0.6);
    step_frames(60);
    EXPECT_EQ(spine(), nullptr);
    EXPECT_EQ(events(E::player_gold_change), 1);
}

TEST_F(PlayerTest, AGrantOfNothingThroughTheCollectStillRedraws) {
    // The redraw doesn't depend on the amount: even a grant of 0 has to end with the event once
    // the animation is over.
    p.add_player_bag_info_by_id("item_03", 0);
    step_frames(60);
    EXPECT_EQ(events(E::player_jewel_change), 1);
    EXPECT_EQ(p.get_player_jewel(), 0);
}

TEST_F(PlayerTest, EnergyGrantsStopAtTheMaximumAndRestartTheCountdownUnlessUnlimited) {
    struct Case {
        bool unlimited;
        int countdown_after;
    };
    // 14 + 5 is cut to 15 in both cases. Reaching the maximum puts the countdown back from 321 to
    // 600 and announces it, but with unlimited energy the countdown is left alone and no time
    // event is sent.
    for (Case c : {Case{false, 600}, Case{true, 321}}) {
        engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", c.unlimited);
        p.init_player_power(14);
        p.init_player_left_recover_time(321);
        // Cleared after the two init calls so that the counts below cover add_player_power alone.
        clear_records();
        p.add_player_power(5);
        EXPECT_EQ(p.get_player_power(), 15);
        EXPECT_EQ(p.get_player_left_recover_time(), c.countdown_after) << c.unlimited;
        EXPECT_EQ(events(E::player_time_change), c.unlimited ? 0 : 1);
        EXPECT_EQ(events(E::player_power_change), 1);
    }
}

TEST_F(PlayerTest, TheEnergyMaximumRisesThroughTheBoughtRaise) {
    p.set_player_max_power(18);
    // The maximum is kept as a raise over the base of 15, so 18 is stored as 3. Raising it doesn't
    // fill the energy, which stays at 15.
    EXPECT_EQ(p.get_player_addition_max_power(), 3);
    EXPECT_EQ(p.get_player_max_power(), 18);
    EXPECT_EQ(p.get_player_power(), 15);
}

TEST_F(PlayerTest, TheCountdownWrapsIntoOneInterval) {
    p.init_player_left_recover_time(5);
    // 5 - 605 = -600, and whole intervals are added until the value is positive again: -600, 0,
    // 600. Zero counts as a full interval, so the countdown never rests at 0 here.
    p.add_player_left_cover_time(-605);
    EXPECT_EQ(p.get_player_left_recover_time(), 600);
    EXPECT_EQ(events(E::player_time_change), 1);  // one step, one write, however many intervals
}

TEST_F(PlayerTest, OneDayItemsAreTakenFromTheOldestBatch) {
    // Two grants ten seconds apart make two batches, of 1 and 2 items, with their own times.
    p.add_player_bag_info_by_id("item_502", 1);
    advance_clock(10);
    p.add_player_bag_info_by_id("item_502", 2);
    Value r = p.get_player_bag_info_by_id("item_502");
    EXPECT_EQ(r.get("item_num").as_int(), 3);
    EXPECT_EQ(r.get("limited_time_item_vector").len(), 2);
    p.use_player_bag_info_by_id("item_502", -1);
    // The record is not fetched again: r refers to the same table that Player changes, so it
    // already shows the new count.
    EXPECT_EQ(r.get("item_num").as_int(), 2);
    ASSERT_EQ(r.get("limited_time_item_vector").len(), 1);
    // The batch left over has the later time, which proves that the single item came from the
    // older one, and that an emptied batch is removed.
    EXPECT_EQ(r.get("limited_time_item_vector").get(1).get("get_time").as_number(), now_);
    EXPECT_EQ(saved("player_bag_data").get(2).get("item_num").as_int(), 2);
}

TEST_F(PlayerTest, GrantsByIdAreRoutedToEnergyCurrenciesOrTheBag) {
    p.init_player_power(14);
    p.add_player_bag_info_by_id("item_01", 2);
    // Energy granted by item id obeys the same maximum, 14 + 2 giving 15, and bypasses the bag, so
    // no item event follows.
    EXPECT_EQ(p.get_player_power(), 15);
    EXPECT_EQ(events(E::player_item_change), 0);
    p.add_player_bag_info_by_id("item_104", 1);
    EXPECT_EQ(events(E::player_item_change), 1);
    p.add_player_bag_info_by_id("item_301", 1);
    Value shown = p.get_player_bag_info_show_vector();
    // Both item_104 and item_301 raised the item event or went into the bag, but the list for
    // display holds only item_301.
    ASSERT_EQ(shown.len(), 1);
    EXPECT_EQ(shown.get(1).get("item_id").as_string(), "item_301");
}

TEST_F(PlayerTest, PotionsAddTheirEnergyAndTheFullPotionFills) {
    p.set_player_max_power(18);
    p.init_player_power(4);
    p.add_player_bag_info_by_id("item_102", 1);
    p.use_player_bag_info_by_id("item_102", -1);
    // This potion is worth 3, so 4 becomes 7. The next one fills up to the raised maximum of 18,
    // not to the base of 15, and puts the countdown back to 600.
    EXPECT_EQ(p.get_player_power(), 7);
    p.add_player_bag_info_by_id("item_103", 1);
    p.use_player_bag_info_by_id("item_103", -1);
    EXPECT_EQ(p.get_player_power(), 18);
    EXPECT_EQ(p.get_player_left_recover_time(), 600);
}

// An item of the bag that the item table no longer describes (a damaged or shorter table) is
// still used up and saved, without the effects the table would give it.
TEST_F(PlayerTest, AnItemTheItemTableLacksIsUsedAndSaved) {
    // The getter gives access to the player's own table, so pushing here adds a real record to the
    // bag without going through a grant.
    p.get_player_bag_info_vector().push(Value::record({{"item_id", "item_777"}, {"item_num", 2}}));
    p.init_player_power(4);
    p.use_player_bag_info_by_id("item_777", -1);
    EXPECT_EQ(p.get_player_bag_info_by_id("item_777").get("item_num").as_int(), 1);
    EXPECT_EQ(p.get_player_power(), 4);
    const Value bag = saved("player_bag_data");
    EXPECT_EQ(bag.get(bag.len()).get("item_id").to_string(), "item_777");
    EXPECT_EQ(bag.get(bag.len()).get("item_num").to_int(), 1);
}

TEST_F(PlayerTest, TheSelectedRoleAndSkinGiveTheirBonuses) {
    EXPECT_DOUBLE_EQ(p.get_player_total_atk(), 110);
    EXPECT_DOUBLE_EQ(p.get_player_score_add(), 0.1);
    EXPECT_DOUBLE_EQ(p.get_player_gold_add(), 0.11);
    // Three upgrades leave the skill at level 1 and the fourth lifts it to 2. The flag checked
    // below is true after that fourth upgrade and false after the fifth, so it speaks of the
    // latest upgrade, not of earlier ones.
    p.upgrade_player_role("role_101", 3);
    EXPECT_EQ(p.get_player_skill_level("role_101"), 1);
    p.upgrade_player_role("role_101", 1);
    EXPECT_EQ(p.get_player_skill_level("role_101"), 2);
    EXPECT_TRUE(p.is_player_up_skill_level("role_101"));
    p.upgrade_player_role("role_101", 1);
    EXPECT_FALSE(p.is_player_up_skill_level("role_101"));
}

TEST_F(PlayerTest, AnEarnedFirstSkinBringsItsRoleAndALaterSkinDoesNot) {
    struct Case { const char* skin; const char* role_unlocked; const char* role; };
    // skin_202 is not the first skin of its role, so it opens alone and the returned id is empty;
    // skin_301 is, so role_301 opens with it and is returned.
    for (const Case c : {Case{"skin_202", "", "role_201"}, Case{"skin_301", "role_301", "role_301"}}) {
        EXPECT_EQ(p.unlock_skin_with_role(c.skin), c.role_unlocked) << c.skin;
        EXPECT_TRUE(p.get_player_skin_info_by_id(Value(c.skin)).get("is_unlock").truthy()) << c.skin;
        // Looks at the first character: an empty id means that the role must still be locked.
        const bool role_open = *c.role_unlocked != 0;
        EXPECT_EQ(p.get_player_role_info_by_id(Value(c.role)).get("is_unlock").truthy(), role_open) << c.skin;
    }
    Value saved_roles = saved("player_role_data");
    bool saved_open = false;
    // The saved role is found by its id, not by a fixed index, so the order of the rows doesn't
    // matter.
    for (int64_t i = 1; i <= saved_roles.len(); ++i)
        if (saved_roles.get(i).get("role_id") == Value("role_301")) saved_open = saved_roles.get(i).get("is_unlock").truthy();
    EXPECT_TRUE(saved_open) << "the role is saved unlocked";
}

TEST_F(PlayerTest, ACollectedCardRaisesTheUnseenCount) {
    std::string card = p.get_player_book_info_vector().get(1).get("book_id").as_string();
    p.set_player_book_is_get(card);
    EXPECT_EQ(p.get_player_card_unsee(), 1);
    EXPECT_EQ(events(E::player_card_get), 1);
    p.set_player_card_unsee(0);
    // Resetting the count sends the same event as a new card, so a badge that listens to it can
    // also disappear.
    EXPECT_EQ(events(E::player_card_get), 2);
    EXPECT_TRUE(saved("player_book_data").get(1).get("is_get").as_bool());
}

TEST_F(PlayerTest, PassingTheLastLevelOfASectionOpensTheNext) {
    // Level 20 closes section 1, so passing it opens level 21 and section 2, and marks the
    // section's opening animation as still to be shown.
    p.set_player_mission_is_pass("mission_020");
    EXPECT_TRUE(mission(21).get("is_enable").as_bool());
    EXPECT_TRUE(p.get_player_section_info_by_id(2).get("is_enable").as_bool());
    EXPECT_TRUE(p.get_player_section_info_by_id(2).get("is_animation").as_bool());
    p.set_player_section_is_animation(2, false);
    // Passing the same level again must not bring the animation back once it has been marked as
    // shown.
    p.set_player_mission_is_pass("mission_020");
    EXPECT_FALSE(p.get_player_section_info_by_id(2).get("is_animation").as_bool());
    EXPECT_TRUE(saved("player_section_data").get(2).get("is_enable").as_bool());
}

TEST_F(PlayerTest, StarsAndScoresNeverGoDown) {
    p.set_player_mission_star_by_id("mission_001", 2);
    // Cleared by hand, so that the true seen below can only come from the three-star result.
    p.set_player_mission_is_max_star("mission_001", false);
    clear_records();
    p.set_player_mission_star_by_id("mission_001", 3);
    EXPECT_EQ(events(E::player_star_get), 1);
    EXPECT_TRUE(mission(1).get("is_max_star").as_bool());
    // A worse result neither overwrites the record nor sends the star event again.
    p.set_player_mission_star_by_id("mission_001", 2);
    EXPECT_EQ(p.get_player_mission_star_by_id("mission_001"), 3);
    EXPECT_EQ(events(E::player_star_get), 1);
    p.set_player_mission_score_by_id("mission_001", 5000);
    p.set_player_mission_score_by_id("mission_001", 4000);
    EXPECT_EQ(mission(1).get("max_score").as_number(), 5000);
}

TEST_F(PlayerTest, TheNewestLevelIsTheFirstOpenOneNotPassed) {
    for (int level = 1; level <= 5; ++level) p.set_player_mission_is_pass(mission(level).get("mission_id").as_string());
    EXPECT_EQ(p.get_player_newest_mission_id(), "mission_006");
    p.unlock_all_player_mission();
    const Value& all = p.get_player_mission_info_vector();
    // When every level is unlocked the answer falls on the last record and not on nothing.
    EXPECT_EQ(p.get_player_newest_mission_id(), all.get(all.len()).get("mission_id").as_string());
}

TEST_F(PlayerTest, StarRewardsCountAgainstTheStarsWon) {
    for (int level = 1; level <= 7; ++level) p.set_player_mission_star_by_id(mission(level).get("mission_id").as_string(), 3);
    EXPECT_EQ(p.get_player_star_count(), 21);
    // Seven levels with 3 stars give 21, enough for two rewards. Taking the first leaves one to
    // claim, and the next reward offered is the second.
    EXPECT_EQ(p.get_count_star_reward_can_get(), 2);
    p.set_player_star_reward_info_is_get("reward_01");
    EXPECT_EQ(p.get_count_star_reward_can_get(), 1);
    EXPECT_EQ(p.get_unget_player_star_reward_info().get("reward_id").as_string(), "reward_02");
}

TEST_F(PlayerTest, TheWeeklyRecordAnnouncesAttemptsAndKeepsItsRewardMarks) {
    // A new profile already has 2 attempts, so the event follows the call itself and not a change
    // of the value.
    p.set_player_weekly_challenge_today_challenge_num(2);
    EXPECT_EQ(events(E::weekgame_image_mark_event), 1);
    p.set_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_02", true);
    p.add_player_weekly_challenge_conch_count(40);
    // Loads the profile from storage again; only marks and counts that were saved are still there
    // afterwards.
    GameKernel::getInstance().readPlayerData();
    EXPECT_EQ(p.get_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_02"), true);
    EXPECT_EQ(p.get_player_weekly_challenge_week_reward_info_is_get_by_id("week_reward_01"), false);
    // An unknown reward id has no value at all, which differs from false, a known reward not yet
    // taken.
    EXPECT_FALSE(p.get_player_weekly_challenge_today_reward_info_is_get_by_id("nothing").has_value());
    EXPECT_EQ(p.get_player_weekly_challenge_conch_count(), 40);
}

TEST_F(PlayerTest, ResetDatesAreKeptBesideTheirCountersAcrossARestart) {
    p.set_reset_date("last_sign_day", 20270115);
    p.set_reset_date("lase_challenge_week", 202702);
    GameKernel::getInstance().readPlayerData();
    EXPECT_EQ(p.get_reset_date("last_sign_day"), 20270115);
    EXPECT_EQ(p.get_reset_date("lase_challenge_week"), 202702);
    // A date that was never set has no value, so a first run can be told from a stored date.
    EXPECT_FALSE(p.get_reset_date("last_wheel_day").has_value());
}

TEST_F(PlayerTest, AJewelShortageOffersTheNextOfferNotTaken) {
    std::vector<std::string> opened;
    // The opener refers to a local vector while Player outlives the test, so it has to be taken
    // out again at the end.
    p.set_offer_opener([&](const std::string& layer, const std::string&) { opened.push_back(layer); });
    int called = 0;
    p.check_is_buy_gift([&] { ++called; });
    p.set_is_buy_springsale(true);
    p.check_is_buy_gift([&] { ++called; });
    p.set_is_buy_limit_gift(true);
    // The first two calls each open an offer, the spring sale and then the limited gift, and don't
    // run the callback. With both bought there is nothing to offer, so only this third call runs
    // it.
    p.check_is_buy_gift([&] { ++called; });
    EXPECT_EQ(opened, (std::vector<std::string>{"SpringsaleLayer", "LimitGiftLayer"}));
    EXPECT_EQ(called, 1);
    p.set_offer_opener(nullptr);
}

}  // namespace
