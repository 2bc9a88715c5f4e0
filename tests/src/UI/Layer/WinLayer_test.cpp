/*
 * Checks the screen shown after a won level, from the reward arithmetic through the stars, chest
 * and card to the share button. The win helper sets the current level, creates the screen, passes
 * score and stars and pushes it; by the time it returns, gold, energy and the level's record are
 * in the profile. The stars, score count, chest and reveal then play out over stepped frames.
 * Tests step to a chosen moment and compare the profile, the exits recorded by the fixture and the
 * LayerManager's top layer.
 */
#include "UI/Layer/WinLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UI/Layer/ShareLayer.h"
#include "UI/Layer/SharePictureLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/TalkingData.h"
#include "core/UiEffects.h"
#include "engine/base/Json.h"
#include "engine/platform/SaveQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Text.h"
#include "support/ChatAppLogin.h"
#include "support/ResultScreenTest.h"

namespace {

class WinLayerTest : public testenv::ResultScreenTest {
protected:
    // Opens the screen the way the level's end does: create, score, stars, push, in one frame.
    engine::Ptr<WinLayer> win(int level, int score, int stars) {
        p.set_player_current_level(level);
        auto w = WinLayer::create();
        w->set_game_score(score);
        w->setStarGoal(stars);
        LayerManager::getInstance().add_layer_to_scene(w.get());
        return w;
    }
    // Profile records are keyed by the level padded to three digits: level 4 becomes mission_004.
    static std::string id(int level) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "mission_%03d", level);
        return buf;
    }
    std::string text(WinLayer& w, const std::string& path) { return w.widget_as<engine::Text>(path)->string(); }
    void TearDown() override {
        // AppGlobals is a singleton, so a login platform set by a share test would carry over into
        // the next test.
        AppGlobals::instance().set_login_platform(std::nullopt);
        ResultScreenTest::TearDown();
    }
    static void press(engine::Widget* w) {
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
    static constexpr const char* kShare = "node/image_dia/button_share";
    static constexpr const char* kBadge = "node/image_dia/button_share/image_share_reward";
};

TEST(WinRewards, GoldIsTruncatedAfterTheBonusAndTheStarFactor) {
    struct Case { double base, bonus, factor; int gold; };
    // The gold is base * (1 + bonus) * factor cut down to a whole number: 500 * 1.17 * 1.5 is
    // 877.5 and gives 877. In the first case 100 * 1.13 comes out just under 113 in doubles, so it
    // gives 112 where rounding would give 113.
    for (const Case& c : {Case{100, 0.1 + 0.03, 1.0, 112}, Case{500, 0.12 + 0.05, 1.5, 877},
                          Case{1000, 0.1 + 0.01, 0.5, 555}, Case{1000, 0, 0.5, 500}}) {
        EXPECT_EQ(WinLayer::reward_gold(c.base, c.bonus, c.factor), c.gold) << c.base << " " << c.factor;
    }
}

TEST(WinRewards, ALevelYieldsThreeEnergyOverAllItsWins) {
    struct Case { int old_star, star, energy; };
    // One, two and three stars are worth 0, 1 and 3 energy in total, and a win pays the rise over
    // the best so far. From one star to three pays 3, from two to three pays 2, and a repeat pays
    // nothing.
    for (const Case& c : {Case{0, 1, 0}, Case{0, 2, 1}, Case{0, 3, 3}, Case{1, 3, 3}, Case{2, 3, 2}, Case{2, 2, 0},
                          Case{3, 3, 0}, Case{1, 2, 1}}) {
        EXPECT_EQ(WinLayer::reward_energy(c.old_star, c.star), c.energy) << c.old_star << "->" << c.star;
    }
}

TEST_F(WinLayerTest, AWinRecordsTheLevelAndGrantsByPassCountAndStars) {
    // Level 1: gold 1000, 500, 100 by wins so far; factors 0.5, 1.0, 1.5 by stars.
    struct Case { int stars; double gold_base, factor; int energy; int best_star; };
    const double bonus = p.get_player_gold_add();
    // The second round rises from one star to three and pays all 3 energy; the third, with two
    // stars, pays none and leaves the best at three.
    const Case rounds[] = {{1, 1000, 0.5, 0, 1}, {3, 500, 1.5, 3, 3}, {2, 100, 1.0, 0, 3}};
    int passes = 0;
    for (const Case& c : rounds) {
        // A failure is noted before each win so that the 0 checked below shows a reset.
        p.add_player_mission_fail_times(id(1));
        const double gold = p.get_player_gold();
        p.set_player_power(5);
        // The score rises by one per round so that each win sets a new best.
        auto w = win(1, 4000 + passes, c.stars);
        const int expect_gold = WinLayer::reward_gold(c.gold_base, bonus, c.factor);
        EXPECT_EQ(w->gold(), expect_gold) << c.stars;
        EXPECT_EQ(p.get_player_gold(), gold + expect_gold);
        EXPECT_EQ(p.get_player_power(), 5 + c.energy);
        EXPECT_EQ(text(*w, "node/image_dia/reward/text_gold"), std::to_string(expect_gold));
        EXPECT_EQ(w->widget("node/image_dia/reward/text_energy")->visible(), c.energy > 0);
        engine::Value rec = p.get_player_mission_info_by_id(id(1));
        EXPECT_TRUE(rec.get("is_pass").truthy());
        EXPECT_EQ(rec.get("star_count").as_number(), c.best_star);
        EXPECT_EQ(rec.get("max_score").as_number(), 4000 + passes);
        EXPECT_EQ(p.get_player_mission_fail_times(id(1)), 0);
        // passes goes up here, after the score check that still needs its value from before this
        // win.
        EXPECT_EQ(p.get_player_mission_pass_count(id(1)), ++passes);
        w->close_self();
    }
    EXPECT_TRUE(p.get_player_mission_info_by_id(id(2)).get("is_enable").truthy());
    EXPECT_EQ(text(*win(1, 10, 1), "node/image_dia/button_next/text_next"), "开始冒险");
}

// The analytics count the level's wins and close the mission its loading opened.
TEST_F(WinLayerTest, AWinReportsTheLevelsCompletion) {
    win(4, 1000, 2);
    const std::string path = data_dir_ + TalkingData::kFileName;
    // The log goes through the SaveQueue, so the test waits for that path before reading;
    // otherwise the latest entries could be absent.
    engine::SaveQueue::wait(path);
    std::vector<std::string> args;
    const std::string text = engine::FileUtils::read_file(path).value_or("");
    std::size_t start = 0;
    // Each log entry is one line of JSON; its args are taken out and serialised again, so the
    // comparison depends on neither the entry's other fields nor its spacing. Text after the last
    // newline is left out.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        args.push_back(engine::to_json(engine::parse_json(text.substr(start, end - start)).value_or(engine::Value()).get("args")));
    const std::vector<std::string> wanted = {R"(["","每关通关次数统计",{"通关关卡id":"关卡4"}])", R"(["completed","关卡4",""])"};
    for (const std::string& w : wanted) EXPECT_EQ(std::count(args.begin(), args.end(), w), 1) << w;
}

TEST_F(WinLayerTest, StarsAreClampedAndTheResultIsGrantedOnce) {
    auto w = win(3, 100, 0);
    EXPECT_EQ(w->star(), 1);
    const double gold = p.get_player_gold();
    // A later star goal changes nothing: star, gold and pass count stay as the first call left
    // them.
    w->setStarGoal(3);
    EXPECT_EQ(w->star(), 1);
    EXPECT_EQ(p.get_player_gold(), gold);
    EXPECT_EQ(p.get_player_mission_pass_count(id(3)), 1);
    EXPECT_EQ(win(4, 100, 9)->star(), 3);
}

TEST_F(WinLayerTest, TheBackKeyAtEveryStepLeavesOnceWithTheRewardsKept) {
    struct Case { const char* step; int frames; };
    for (const Case& c : {Case{"opening", 0}, Case{"stars", 30}, Case{"live", 200}}) {
        exits.clear();
        auto w = win(1, 5000, 2);
        // Read after the win, so the reward is already in it and leaving must neither take it back
        // nor pay again.
        const double gold = p.get_player_gold();
        step_frames(c.frames);
        // Three requests to leave arrive one after another, and just one exit to the hub may be
        // recorded.
        back_key();
        back_key();
        w->close_self();
        EXPECT_EQ(exits, std::vector<ResultExit::Where>{ResultExit::Where::Hub}) << c.step;
        EXPECT_EQ(p.get_player_gold(), gold) << c.step;
        EXPECT_FALSE(LayerManager::getInstance().contains(w.get())) << c.step;
    }
}

TEST_F(WinLayerTest, ThreeStarsOnACardLevelGiveTheCardWhenTheStarsStart) {
    const std::string card = "book_001";  // the card of level 2
    // With one star the chest is shown but stays shut: after 200 frames the card is still not
    // owned.
    auto one = win(2, 100, 1);
    EXPECT_TRUE(one->is_show_chest());
    step_frames(200);
    EXPECT_FALSE(p.get_player_book_info_by_id(card).get("is_get").truthy());
    one->close_self();

    auto three = win(2, 100, 3);
    step_frames(200);
    EXPECT_TRUE(p.get_player_book_info_by_id(card).get("is_get").truthy());
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "CardLayer") << "the card's reveal";
    EXPECT_FALSE(win(2, 100, 3)->is_show_chest());
}

// What a win adds to the three-star and the album achievements: the first once for the win that
// first brings a level to three stars, the second once for the card a three-star win gives, whether its
// reveal was seen or the screen left at once. Levels 2, 10 and 38 give a card, level 3 none.
TEST_F(WinLayerTest, AWinCountsTheThreeStarAndTheCardAchievements) {
    // owned: the level's card, owned before the win.
    struct Case { int level, old_star, stars, frames; const char* owned; int three_star, cards; };
    // The cases share one profile, so their order and the preset stars matter. Level 38 going from
    // three stars to three counts a card and no three-star level; level 10 counts both though the
    // screen closes at frame 0.
    for (const Case& c : {Case{3, 0, 1, 200, nullptr, 0, 0}, Case{3, 2, 3, 200, nullptr, 1, 0}, Case{3, 3, 3, 200, nullptr, 0, 0},
                          Case{2, 0, 2, 200, nullptr, 0, 0}, Case{2, 1, 3, 200, nullptr, 1, 1}, Case{10, 0, 3, 0, nullptr, 1, 1},
                          Case{3, 1, 2, 200, nullptr, 0, 0},
                          Case{38, 3, 3, 30, nullptr, 0, 1}, Case{2, 3, 3, 200, "book_001", 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.old_star << "->" << c.stars << " after "
                                        << c.frames << (c.owned ? " owned" : ""));
        if (c.owned) p.set_player_book_is_get(c.owned);
        // An earlier result is written straight into the record, replacing the stars a previous
        // case left; for 0 the record stays as it is.
        if (c.old_star > 0) {
            p.set_player_mission_is_pass(id(c.level));
            p.set_player_mission_star_by_id(id(c.level), c.old_star);
        }
        const auto count = [this](const char* achv) { return p.get_player_achv_finish_count_by_id(achv).value_or(-1); };
        const double three_star = count("achv_07"), cards = count("achv_08");
        auto w = win(c.level, 100, c.stars);
        step_frames(c.frames);
        w->close_self();
        step_frames(200);
        EXPECT_EQ(count("achv_07") - three_star, c.three_star);
        EXPECT_EQ(count("achv_08") - cards, c.cards);
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(WinLayerTest, BelowThreeStarsTheChestOfACardStillToWinShowsItsHint) {
    // Level 2 gives book_001; level 3 gives no card.
    struct Case { int level, stars; bool owned, chest, hint; };
    // The order matters: the third case wins book_001, so those that need it still to be won come
    // first.
    for (const Case& c : {Case{2, 1, false, true, true}, Case{2, 2, false, true, true}, Case{2, 3, false, true, false},
                          Case{2, 1, true, false, false}, Case{3, 2, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.stars << (c.owned ? " owned" : ""));
        if (c.owned) p.set_player_book_is_get("book_001");
        auto w = win(c.level, 100, c.stars);
        engine::Node* holder = w->root()->child_by_name("node")->child_by_name("Chest_node");
        EXPECT_EQ(holder->child_by_name("chest"), nullptr) << "the chest waits for the stars";
        step_frames(200);
        EXPECT_EQ(holder->child_by_name("chest") != nullptr, c.chest);
        auto* hint = dynamic_cast<engine::Text*>(holder->child_by_name("text_chest_hint"));
        EXPECT_EQ(hint != nullptr && hint->visible(), c.hint);
        if (c.hint) {
            EXPECT_EQ(hint->string(), "拿到三星才能\n打开我哦！");
        }
        EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), c.stars == 3 ? "CardLayer" : "WinLayer");
        LayerManager::getInstance().clear_layer();
    }
}

// Steps of a three-star win whose level's card completes a skin: the two other cards of its set
// are owned. given: whether the card is saved by that step.
struct CardStep { const char* step; int frames, level; const char *card, *other_1, *other_2, *skin; bool given; };
// Each step has its own level, card and skin, so one case cannot give what the next one checks. At
// frame 0 nothing is saved yet; by frame 30 the card is, well before the reveal step at 200.
const CardStep kCardSteps[] = {{"opening", 0, 2, "book_001", "book_002", "book_006", "skin_102", false},
                               {"stars", 30, 10, "book_003", "book_007", "book_008", "skin_103", true},
                               {"reveal", 200, 38, "book_004", "book_010", "book_014", "skin_104", true}};

class WinCardTest : public WinLayerTest {
protected:
    // The win screen of that step's level, played up to the step.
    engine::Ptr<WinLayer> at(const CardStep& c) {
        // With the two other cards owned, the card of this win is the last one its set lacks, so
        // the skin hangs on it alone.
        p.set_player_book_is_get(c.other_1);
        p.set_player_book_is_get(c.other_2);
        auto w = win(c.level, 100, 3);
        EXPECT_TRUE(w->is_show_chest());
        step_frames(c.frames);
        return w;
    }
};

TEST_F(WinCardTest, LeavingBeforeTheRevealStillGivesTheCardAndTheSkinItsSetCompletes) {
    for (const CardStep& c : kCardSteps) {
        SCOPED_TRACE(c.step);
        auto w = at(c);
        // A reveal and its announcement on top go first.
        for (int i = 0; i < 5 && LayerManager::getInstance().contains(w.get()); ++i) {
            // Up to five presses, each with 30 frames for the layer on top to close; the limit
            // ends the loop even if the screen never goes, and the check of exits then fails.
            back_key();
            step_frames(30);
        }
        step_frames(5);
        // For the opening step the card is not yet saved when the key is pressed, so leaving the
        // screen must itself bring the card and the skin.
        EXPECT_TRUE(p.get_player_book_info_by_id(c.card).get("is_get").truthy());
        EXPECT_TRUE(p.get_player_skin_info_by_id(c.skin).get("is_unlock").truthy());
        EXPECT_EQ(exits, std::vector<ResultExit::Where>{ResultExit::Where::Hub});
        exits.clear();
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(WinCardTest, AStopAtAnyStepLeavesTheCardAndTheSkinItsSetCompletesTogether) {
    // The files as the next start reads them, the game stopped at each step of the screen.
    for (const CardStep& c : kCardSteps) {
        SCOPED_TRACE(c.step);
        at(c);
        sign_in_again();
        EXPECT_EQ(p.get_player_book_info_by_id(c.card).get("is_get").truthy(), c.given);
        EXPECT_EQ(p.get_player_skin_info_by_id(c.skin).get("is_unlock").truthy(), c.given);
        LayerManager::getInstance().clear_layer();
    }
}

}  // namespace

namespace {

TEST_F(WinLayerTest, TheLuckyGiftChanceOfTheLevelsRowByStarsDecides) {
    struct Case { int level, star; double draw; bool lucky; };
    // A draw equal to the chance still wins: level 10 with one star wins at 0.5 and not at 0.51.
    // Level 11 loses even on a draw of 0.0, so a level without a chance must not win through that
    // equality.
    for (const Case& c : {Case{10, 1, 0.5, true}, Case{10, 1, 0.51, false}, Case{15, 3, 0.99, true}, Case{15, 2, 0.6, false},
                          Case{11, 3, 0.0, false}, Case{6, 3, 0.3, false}, Case{30, 1, 0.7, true}}) {
        EXPECT_EQ(WinLayer::lucky_roll(c.level, c.star, c.draw), c.lucky) << c.level << " " << c.star << " " << c.draw;
    }
}

TEST_F(WinLayerTest, TheScoreCountsUpFromZeroAfterASecond) {
    auto w = win(1, 4321, 2);
    // At 60 frames a second the reads fall at 0.5, 1.5 and 2.5 seconds: before the count starts,
    // within it and after its end.
    step_frames(30);
    EXPECT_EQ(text(*w, "node/image_dia/text_score"), "0");
    step_frames(60);
    const std::string midway = text(*w, "node/image_dia/text_score");
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "4321");
    step_frames(60);
    EXPECT_EQ(text(*w, "node/image_dia/text_score"), "4321");
}

// Each star won lands on its own beat, 0.3 s after the one before, with its sound and sparkle;
// a star not won stays dark.
TEST_F(WinLayerTest, EachWonStarSoundsAndSparklesOnItsOwnBeat) {
    std::vector<int> beats;
    int frame = 0;
    auto previous = UiEffects::set_player([&](const std::string& key, const std::string&) {
        if (key == "Star_Audio") beats.push_back(frame);
    });
    auto w = win(4, 1000, 2);
    // One frame at a time, because the player callback notes the value frame has when a star
    // sounds.
    for (; frame < 240; ++frame) step_frames(1);
    // The earlier player is put back before the first ASSERT, since a failed one returns and would
    // leave a callback holding references to dead locals.
    UiEffects::set_player(previous);
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_NEAR(beats[1] - beats[0], 18, 1) << "0.3 s apart";
    for (int i = 1; i <= 3; ++i) {
        engine::Node* star = w->widget("node/image_dia/panel_star/star_full_" + std::to_string(i));
        EXPECT_EQ(star->child_by_name("PARTICLE_STARS_2") != nullptr, i <= 2) << "star " << i;
    }
}

// Three stars set the next button beating once they have landed; fewer leave it still.
TEST_F(WinLayerTest, OnlyThreeStarsSetTheNextButtonBeating) {
    for (int stars : {2, 3}) {
        auto w = win(4, 1000, stars);
        step_frames(180);
        engine::Widget* next = w->widget("node/image_dia/button_next");
        // Both ends start at the resting scale of 1, so high - low is 0 for a button that stays
        // still.
        double low = 1, high = 1;
        for (int i = 0; i < 60; ++i) {
            step_frames(1);
            low = std::min(low, next->scale());
            high = std::max(high, next->scale());
            ASSERT_EQ(w->widget("node/image_dia")->scale(), 1.0) << stars << " stars, frame " << i;
        }
        EXPECT_EQ(high - low > 0.05, stars == 3) << stars << " stars: " << low << " to " << high;
        w->remove_from_parent();
    }
}

}  // namespace

namespace {

TEST_F(WinLayerTest, TheShareRewardShrinksWithTheDaysSharesAndIsPaidOncePerScreen) {
    AppGlobals::instance().set_login_platform(1);
    struct Case { int num_share; bool badge; double jewels; };
    // The first three shares of the day pay 30, 20 and 10 jewels, the fourth nothing. num_share is
    // the number of the share about to be made, so 1 means none yet.
    for (const Case& c : {Case{1, true, 30}, Case{2, true, 20}, Case{3, true, 10}, Case{4, false, 0}}) {
        SCOPED_TRACE(c.num_share);
        p.set_num_share(c.num_share);
        p.init_player_jewel(0);
        auto w = win(1, 100, 1);
        EXPECT_TRUE(w->widget(kShare)->visible());
        EXPECT_EQ(w->widget(kBadge)->visible(), c.badge);
        if (c.badge) {
            EXPECT_EQ(text(*w, std::string(kBadge) + "/text_reward"), "x" + std::to_string(int(c.jewels)));
        }
        // The callback runs twice on one screen; the second call must neither pay nor raise
        // num_share.
        w->share_success_callback();
        w->share_success_callback();
        EXPECT_EQ(p.get_player_jewel(), c.jewels);
        EXPECT_EQ(p.get_num_share(), c.badge ? c.num_share + 1 : c.num_share);
        EXPECT_FALSE(w->widget(kBadge)->visible());
        w->close_self();
    }
}

TEST_F(WinLayerTest, ATouristSeesNoShareButton) {
    for (std::optional<int> platform : {std::optional<int>(0), std::optional<int>()}) {
        AppGlobals::instance().set_login_platform(platform);
        auto w = win(1, 100, 2);
        EXPECT_FALSE(w->widget(kShare)->visible());
        w->close_self();
    }
}

TEST_F(WinLayerTest, AShareThroughTheChatAppWritesThePictureAndPaysOnlyOnSuccess) {
    const std::string picture = global_get_screenshot_path() + SharePictureLayer::kFile;
    struct Case { const char* outcome; double jewels; int num_share; };
    for (const Case& c : {Case{"success", 30, 2}, Case{"failure", 0, 1}}) {
        SCOPED_TRACE(c.outcome);
        testenv::use_chat_app(c.outcome);
        p.set_num_share(1);
        p.init_player_jewel(0);
        // The picture of an earlier case is removed, so the size read below comes from a file
        // written in this one.
        engine::FileUtils::remove_file(picture);
        // Two stars keep the card's reveal of level 2 from opening over the share button.
        auto w = win(2, 5000, 2);
        step_frames(200);
        press(w->widget(kShare));
        auto* share = dynamic_cast<ShareLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->share_type(), "WIN");
        share->tap_target(1);
        step_frames(60);
        engine::Worker::instance().finish();  // the picture is written on the worker
        EXPECT_EQ(engine::ImageFile::size_of(picture), engine::Size(SharePictureLayer::kSize, SharePictureLayer::kSize));
        EXPECT_EQ(p.get_player_jewel(), c.jewels);
        EXPECT_EQ(p.get_num_share(), c.num_share);
        EXPECT_EQ(w->widget(kBadge)->visible(), c.jewels == 0) << "the badge stays for a later try";
        EXPECT_EQ(LayerManager::getInstance().get_top_layer(), w.get()) << "the share dialog has closed";
        w->close_self();
    }
}

}  // namespace
