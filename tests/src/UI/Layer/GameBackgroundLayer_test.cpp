/*
 * Drives a GameBackgroundLayer inside a running scene and checks what the player and the game
 * would get from it: score and stars, goals, boss bar, item slots and the two ways out of a level.
 * The HUD takes its level, unlocks and stocks from the LevelPlayer singleton, so a test that needs
 * other values sets them there first and then creates a HUD of its own beside the fixture's. Time
 * passes only through step_frames, and results come back through callbacks that the tests record.
 * The leave tests extend the same fixture and go through the dialogs held by LayerManager.
 */
#include "UI/Layer/GameBackgroundLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UI/Layer/GameLeaveLayer.h"
#include "UI/Layer/PauseLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/GoalPicture.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "core/NotificationUtil.h"
#include "core/Prop_Data.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "main/UiInspector.h"
#include "support/ScreenBox.h"
#include "support/UiTest.h"

using engine::Value;

namespace {

// LevelPlayer outlives a single test, so it is reset on both sides of it: stocks, unlocks and
// failure counts left by one test would otherwise shift the numbers of the next. The level is
// chosen before the HUD is created.
class GameBackgroundLayerTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LevelPlayer::get().reset();
        LevelPlayer::get().set_current_level(0);  // thresholds 26780, 40171, 53561
        hud_ = GameBackgroundLayer::create();
        hud_->init("normal");
        hud_->set_result_callback([this](const std::string& r, int score, int stars) {
            // Appends rather than overwrites, so that a result handed over twice shows as a second
            // entry.
            results_.push_back(r);
            score_ = score;
            stars_ = stars;
        });
        scene->add_child(hud_.get(), 5);
    }
    void TearDown() override {
        // The fixture's reference is let go before the player data is reset and the base class
        // tears the scene down.
        hud_ = nullptr;
        LevelPlayer::get().reset();
        UiTest::TearDown();
    }
    // Runs the intro and the goal show to the start of play.
    void to_play() { step_frames(static_cast<int>(GameBackgroundLayer::kGoalShowDelay * 60) + 90); }

    engine::Ptr<GameBackgroundLayer> hud_;
    std::vector<std::string> results_;
    // -1 means that no result has arrived; 0 would look like a finished level without points or
    // stars.
    int score_ = -1, stars_ = -1;
};

TEST_F(GameBackgroundLayerTest, AThirtyFirstScoreFlightStillCountsItsScore) {
    // One flight more than the pool has labels. With no frame stepped in between, no label can
    // come back, so the last call finds the pool empty.
    for (int i = 0; i < GameBackgroundLayer::kScorePoolSize + 1; ++i) hud_->play_score_animation(100, {540, 800});
    EXPECT_EQ(hud_->free_score_labels(), 0);
    EXPECT_EQ(hud_->score(), 100) << "the flight without a label counts at once";
    // After the landings the total is 31 flights of 100, which is 3100: 100 counted at once and
    // 3000 brought by the 30 labels.
    step_frames(90);
    EXPECT_EQ(hud_->free_score_labels(), GameBackgroundLayer::kScorePoolSize);
    EXPECT_EQ(hud_->score(), 3100);
}

TEST_F(GameBackgroundLayerTest, TheResultTakesTheLabelsStillInTheAirAndIsHandedOverOnce) {
    hud_->play_score_animation(30000, {540, 800});
    // 30000 + 11000 = 41000 lies between the second threshold, 40171, and the third, 53561, hence
    // two stars. Either amount alone would give fewer, so the star count also proves that both
    // labels were taken in.
    hud_->play_score_animation(11000, {540, 800});
    hud_->win_jiesuan();
    // The repeated call must neither report again nor add the airborne amounts a second time.
    hud_->win_jiesuan();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(score_, 41000);
    EXPECT_EQ(stars_, 2);
    EXPECT_EQ(hud_->free_score_labels(), GameBackgroundLayer::kScorePoolSize);
    // Long enough for the two flights to have landed, had they gone on after the result.
    step_frames(90);
    EXPECT_EQ(hud_->score(), 41000) << "a landed label is not counted twice";
}

TEST_F(GameBackgroundLayerTest, TheScoreBarStopsAtTheTotalAndLightsTheStarsItPassed) {
    hud_->play_add_score_animation(40171);
    step_frames(400);
    // 40171 of 53561 is about 75.0005 percent. The tolerance is tight enough to tell this from a
    // bar rounded to 75.
    EXPECT_NEAR(hud_->score_percent(), 100.0 * 40171 / 53561, 1e-6);
    // 60000 alone is beyond the last threshold of 53561, so an uncapped bar would pass 100
    // percent.
    hud_->play_add_score_animation(60000);
    step_frames(400);
    EXPECT_DOUBLE_EQ(hud_->score_percent(), 100);
    EXPECT_EQ(hud_->stars_reached(), 3);
}

TEST_F(GameBackgroundLayerTest, TheLowMoveAlertGoesOnOnceAndOffWhenMovesAreAdded) {
    to_play();
    // The alert starts at 5 moves: 6 is still quiet, 5 turns it on and 4 leaves it on. Going up to
    // 8 turns it off, and the final 5 checks that it can come on again after that. The order
    // matters, because each step starts from the state the one before it left.
    const std::pair<int, bool> steps[] = {{6, false}, {5, true}, {4, true}, {8, false}, {5, true}};
    for (const auto& [moves, alert] : steps) {
        hud_->setStep(moves);
        EXPECT_EQ(hud_->step_tips(), alert) << moves;
    }
}

TEST_F(GameBackgroundLayerTest, GoalsCountDownToATickAndNeverBelowZero) {
    hud_->setGoal(Value::record({{"move_limit", 12}, {"reqs", Value::record({{"red", 1}, {"blue", 0}, {"ice", 2}})}}));
    // The slots keep the order in which the goals were listed; sorting by name would put ice
    // before red.
    EXPECT_EQ(hud_->goal_order(), (std::vector<std::string>{"red", "ice"})) << "a goal of 0 gets no slot";
    EXPECT_EQ(hud_->total_step(), 12);
    hud_->play_candy_collect_animation("red");
    // Red asked for one piece, so this second collect has nothing left to count and must stay at 0
    // instead of going to -1.
    hud_->play_candy_collect_animation("red");
    EXPECT_EQ(hud_->goal_left("red"), 0);
    // A goal can also grow during play: ice goes from 2 to 3.
    hud_->increase_goal("ice");
    EXPECT_EQ(hud_->goal_left("ice"), 3);
}

// No art ships: the picture that flies from the bottle into a goal's icon takes that icon's
// colour, not a white panel.
TEST_F(GameBackgroundLayerTest, ACollectedGoalsFlyingPictureWearsItsGoalsColour) {
    hud_->setGoal(Value::record({{"move_limit", 12}, {"reqs", Value::record({{"red", 3}})}}));
    to_play();
    // Depth-first search by node name. It is a std::function because a plain lambda has no name by
    // which to call itself.
    std::function<engine::Node*(engine::Node*)> bottle_in = [&](engine::Node* n) -> engine::Node* {
        if (n->name() == "image_bottle") return n;
        for (const auto& child : n->children())
            if (engine::Node* found = bottle_in(child.get())) return found;
        return nullptr;
    };
    engine::Node* bottle = bottle_in(hud_.get());
    ASSERT_TRUE(bottle);
    hud_->play_candy_collect_animation("red");
    // The flying picture is added beside the bottle, under the same parent, so the siblings are
    // searched for an image with the red candy's file. No frame is stepped after the collect, so
    // the flight has not ended yet.
    const engine::ImageView* flying = nullptr;
    for (const auto& child : bottle->parent()->children())
        if (auto* image = dynamic_cast<const engine::ImageView*>(child.get()); image && image->file() == "images/candy/red.png")
            flying = image;
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->color(), GoalPicture::stand_in_colour("red"));
}

TEST_F(GameBackgroundLayerTest, TheBossBarShowsTheHitPointsLeft) {
    // The boss bar needs a HUD initialised as "boss", so this one stands in the scene next to the
    // fixture's "normal" one.
    auto boss = GameBackgroundLayer::create();
    boss->init("boss");
    scene->add_child(boss.get(), 5);
    boss->set_boss_full_hp(1200);
    // 1200 - 300 = 900, which is 75 percent of the full 1200.
    boss->offset_boss_blood(-300);
    EXPECT_DOUBLE_EQ(boss->boss_hp_percent(), 75);
    EXPECT_EQ(boss->boss_current_hp(), 900);
    // The hit is larger than the 900 points left. The value must stop at 0, not at -100, and the
    // bar must follow it.
    boss->offset_boss_blood(-1000);
    EXPECT_DOUBLE_EQ(boss->boss_hp_percent(), 0);
    EXPECT_EQ(boss->boss_current_hp(), 0);
}

TEST_F(GameBackgroundLayerTest, TheBossAttackPictureWearsTheColourOfThePieceItDrops) {
    auto boss = GameBackgroundLayer::create();
    boss->init("boss");
    scene->add_child(boss.get(), 5);
    engine::Node* image = boss->widget()->find_descendant("attack_img");
    ASSERT_TRUE(image);
    // Pairs the class key a boss attack is set with and the goal kind whose colour the picture
    // must take. The two names differ, so the HUD has to translate one into the other; the timing
    // bomb goes to a transform kind, not to one named after itself.
    const std::pair<const char*, const char*> drops[] = {
        {"IceSugar", "ice"}, {"ChocolateSugar", "chocolate"}, {"PandaSugar", "panda"}, {"TimingBombSugar", "transform_red"}};
    for (const auto& [class_key, kind] : drops) {
        boss->set_boss_attack(class_key, 2);
        EXPECT_TRUE(image->visible()) << class_key;
        EXPECT_EQ(image->color(), GoalPicture::stand_in_colour(kind)) << class_key;
    }
    // Guards the loop above: if stand_in_colour gave one colour for all kinds, the comparisons
    // there would pass without proving anything.
    EXPECT_FALSE(GoalPicture::stand_in_colour("ice") == GoalPicture::stand_in_colour("chocolate"));
}

TEST_F(GameBackgroundLayerTest, LockedSlotsNeverReactAndASelectionIsWithdrawnByASecondTap) {
    // Set before the HUD is created. Level 14 gives one open slot and one locked slot side by
    // side: slot 2 holds BombSkill and slot 3 is still locked.
    LevelPlayer::get().set_newest_level(14);
    auto hud = GameBackgroundLayer::create();
    hud->init("normal");
    std::vector<std::string> picked, cancelled;
    hud->set_item_click_callback([&](const std::string& k) { picked.push_back(k); });
    hud->set_item_cancel_callback([&](const std::string& k) { cancelled.push_back(k); });
    scene->add_child(hud.get(), 5);
    EXPECT_EQ(hud->slot_skill(2), "BombSkill");
    EXPECT_EQ(hud->slot_skill(3), "LOCKED");
    // Touch is switched on twice with a switch-off between. The single entries expected in picked
    // and cancelled below show that the repetition does not multiply the callbacks.
    hud->enable_touch();
    hud->disable_touch();
    hud->enable_touch();
    // tap_slot goes straight to the slot's handling. The first call chooses the item, the second
    // withdraws it and reports the cancel with the same skill key.
    hud->tap_slot(2);
    EXPECT_TRUE(hud->is_using());
    hud->tap_slot(2);
    EXPECT_FALSE(hud->is_using());
    EXPECT_EQ(picked, std::vector<std::string>{"BombSkill"});
    EXPECT_EQ(cancelled, std::vector<std::string>{"BombSkill"});
    // Even a call that enables all buttons must not open a locked slot. The tap that follows goes
    // through the button's image on screen, and the earlier choice is already withdrawn, so a true
    // is_using could come only from this tap.
    hud->setAllButtonEnabel(true);
    tap(hud->slot_button(3)->getImage());
    EXPECT_FALSE(hud->is_using()) << "a locked slot takes no tap";
}

// The intro's end opens the pause button only: while the pre-game items still land the scene
// would ignore an item, so a slot chosen then would stay marked and do nothing on the board.
TEST_F(GameBackgroundLayerTest, ItemSlotsOpenWithTheScenesWaitNotWithTheIntrosEnd) {
    LevelPlayer::get().set_newest_level(14);
    auto hud = GameBackgroundLayer::create();
    hud->init("normal");
    std::vector<std::string> picked;
    hud->set_item_click_callback([&](const std::string& k) { picked.push_back(k); });
    scene->add_child(hud.get(), 5);
    hud->disable_touch();  // the scene's start round
    to_play();
    // Shows that the intro is over, so the slot's silence below comes from disable_touch and not
    // from an intro still running.
    ASSERT_TRUE(hud->can_play());
    tap(hud->slot_button(2)->getImage());
    EXPECT_FALSE(hud->is_using());
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(LayerManager::getInstance().size(), 0u) << "no shop for a slot that is shut";
    // The pause button answers while the slots are shut, which shows that the two are opened
    // separately.
    tap(hud->pause_button()->getImage());
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("PauseLayer"));
    // The layers are taken out of the scene while the manager still lists them; clearing first
    // would leave nothing to walk through. The pause dialog has to go before the slot beneath is
    // tapped again.
    for (engine::Node* layer : LayerManager::getInstance().layers()) layer->remove_from_parent();
    LayerManager::getInstance().clear_layer();
    hud->enable_touch();  // the scene waits for the player
    tap(hud->slot_button(2)->getImage());
    EXPECT_TRUE(hud->is_using());
    EXPECT_EQ(picked, std::vector<std::string>{"BombSkill"});
}

TEST_F(GameBackgroundLayerTest, AUseLowersTheCountTheStockAndTheCap) {
    hud_->tap_slot(1);
    // One reported use must show in three places: the number in the slot, the bag in LevelPlayer,
    // and the uses still allowed for this slot, of which 2 remain.
    hud_->use_item("HammerSkill");
    EXPECT_EQ(hud_->item_count(1), LevelPlayer::kStandInStock - 1);
    EXPECT_EQ(LevelPlayer::get().bag_count("item_301"), LevelPlayer::kStandInStock - 1);
    EXPECT_EQ(hud_->uses_left(1), 2);
}

// A one-day batch that runs out while its item is chosen takes the choice with it: the armed
// skill would otherwise act for nothing, or spend a permanent item the player never chose.
TEST_F(GameBackgroundLayerTest, AOneDayItemRunningOutWhileChosenWithdrawsTheChoice) {
    // The expiry cases. A choice is withdrawn when slot 1 itself is chosen and its last one-day
    // hammer goes, even if permanent hammers could take its place; a remaining one-day hammer or a
    // choice in another slot leaves it alone.
    struct Case {
        const char* what;
        int chosen;         // the slot tapped
        int one_day_left;   // the slot 1 one-day hammers left after the expiry
        int permanent;      // permanent hammers in the bag
        bool withdrawn;
    };
    const Case cases[] = {
        {"the last one-day hammer, none permanent", 1, 0, 0, true},
        {"the last one-day hammer, two permanent", 1, 0, 2, true},
        {"one of two one-day hammers", 1, 1, 0, false},
        {"another slot's item chosen", 2, 0, 2, false},
    };
    LevelPlayer& player = LevelPlayer::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.reset();
        // The bag starts with one hammer more than the case ends with. In the second case it holds
        // 1 one-day and 2 permanent hammers; the slot shows 1, the expiry takes it, the choice is
        // withdrawn and the slot then shows 2.
        player.set_bag_count("item_501", c.one_day_left + 1);
        player.set_bag_count("item_301", c.permanent);
        auto hud = GameBackgroundLayer::create();
        hud->init("normal");
        std::vector<std::string> cancelled;
        hud->set_item_cancel_callback([&](const std::string& k) { cancelled.push_back(k); });
        scene->add_child(hud.get(), 5);
        ASSERT_EQ(hud->item_count(1), c.one_day_left + 1) << "slot 1 stands for the one-day hammer";
        hud->tap_slot(c.chosen);
        ASSERT_TRUE(hud->is_using());
        // The bag is lowered first and the event posted afterwards, so the HUD finds the new stock
        // when it reacts. The checks follow with no frame in between: the choice must be withdrawn
        // within the post.
        player.set_bag_count("item_501", c.one_day_left);
        NotificationUtil::post(NotificationUtil::EventType::remove_limited_time_item_from_game);
        EXPECT_EQ(hud->is_using(), !c.withdrawn);
        EXPECT_EQ(cancelled, c.withdrawn ? std::vector<std::string>{"HammerSkill"} : std::vector<std::string>{});
        // The slot goes on with the one-day stock while there is some and falls back to the
        // permanent one after that.
        EXPECT_EQ(hud->item_count(1), c.one_day_left > 0 ? c.one_day_left : c.permanent);
        // Takes this case's HUD out, so that the next one does not stand in the scene on top of
        // it.
        hud->remove_from_parent();
    }
}

// The tip over a chosen item tells what that item does: a one-day item says it lasts one day.
TEST_F(GameBackgroundLayerTest, TheTipOfAChosenItemDescribesTheItemTheSlotStandsFor) {
    // The number of one-day hammers in the bag, and the item whose description the tip must show.
    // A permanent hammer is there in both cases, so the second shows that the one-day item comes
    // first.
    const std::pair<int, const char*> cases[] = {{0, "item_301"}, {2, "item_501"}};
    LevelPlayer& player = LevelPlayer::get();
    for (const auto& [one_day, item] : cases) {
        SCOPED_TRACE(item);
        player.reset();
        player.set_bag_count("item_501", one_day);
        player.set_bag_count("item_301", 1);
        auto hud = GameBackgroundLayer::create();
        hud->init("normal");
        scene->add_child(hud.get(), 5);
        hud->tap_slot(1);
        ASSERT_TRUE(hud->is_using());
        engine::Node* panel = hud->widget()->child_by_name("panel_item");
        ASSERT_NE(panel, nullptr);
        // The tip is found by its tag under the item panel, and it is there only once an item is
        // chosen, so the tap has to come first.
        engine::Node* tip = panel->child_by_tag(GameBackgroundLayer::kItemTipTag);
        ASSERT_NE(tip, nullptr);
        std::vector<std::string> texts;
        // Gathers the texts at any depth below the tip. Comparing the whole list with a single
        // entry also rules out a second, stray text.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* t = dynamic_cast<engine::Text*>(n)) texts.push_back(t->string());
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(tip);
        const std::string description = Prop_Data::getInstance().get_prop_info_by_id(item).get("description").to_string();
        EXPECT_EQ(texts, std::vector<std::string>{description});
        hud->remove_from_parent();
    }
}

// A stock of hundreds or thousands is drawn smaller rather than past the slot's badge.
TEST_F(GameBackgroundLayerTest, StocksOfEveryLengthStayInsideTheirSlotsBadge) {
    LevelPlayer& player = LevelPlayer::get();
    // Level 100 has all five slots open; a locked slot would show no badge to measure against.
    player.set_newest_level(100);
    // One to five digits. Below 100 the number must keep its full size; for the longer ones just
    // the fit is checked, not how far they shrink.
    for (int stock : {1, 12, 999, 1234, 9999, 99999}) {
        SCOPED_TRACE(stock);
        for (int s = 1; s <= 5; ++s) player.set_bag_count("item_30" + std::to_string(s), stock);
        auto hud = GameBackgroundLayer::create();
        hud->init("normal");
        scene->add_child(hud.get(), 5);
        step_frames(1);
        for (int s = 1; s <= 5; ++s) {
            engine::Node* mark = hud->slot_button(s)->getImage()->child_by_name("image_mark");
            ASSERT_NE(mark, nullptr);
            ASSERT_TRUE(mark->visible()) << "slot " << s << " is open at level 100";
            auto* text = dynamic_cast<engine::Text*>(mark->child_by_name("text_num"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->string(), std::to_string(stock));
            if (stock < 100) { EXPECT_EQ(text->label()->scale(), 1) << "a short stock keeps its size"; }
            // Measured on screen, so that scaling of the text, its label or a parent node counts
            // in the result.
            const testenv::ScreenBox box = testenv::ScreenBox::of(text);
            EXPECT_TRUE(box.inside(testenv::ScreenBox::of(mark))) << "slot " << s << " " << box;
        }
        hud->remove_from_parent();
    }
}

// A use the game reports spends the slot's item from the bag, whether or not the slot is
// unlocked on the HUD (a touch script arms any item).
TEST_F(GameBackgroundLayerTest, EveryItemsReportedUseSpendsOneFromTheBag) {
    LevelPlayer& player = LevelPlayer::get();
    const char* const skills[] = {"HammerSkill", "BombSkill", "CandySkill", "LineSkill", "MoveSkill"};
    // At level 1 and at level 30 different slots are open, yet the spending must be the same in
    // both rounds.
    for (int newest : {1, 30}) {
        player.set_newest_level(newest);
        auto hud = GameBackgroundLayer::create();
        hud->init("normal");
        scene->add_child(hud.get(), 5);
        for (int s = 1; s <= 5; ++s) {
            SCOPED_TRACE(std::to_string(newest) + " " + skills[s - 1]);
            // Slot, skill and item go by the same number: slot 3 is CandySkill and spends
            // item_303.
            const std::string item = "item_30" + std::to_string(s);
            // Read again for each use, since the second round starts from the stock the first has
            // already lowered.
            const int before = player.bag_count(item);
            hud->use_item(skills[s - 1]);
            EXPECT_EQ(player.bag_count(item), before - 1);
        }
        hud->remove_from_parent();
    }
}

// The leave rule, through the pause dialog and the leave confirmation.
class LeaveTest : public GameBackgroundLayerTest {
protected:
    // Walks the player's route: the back key opens the pause dialog, its exit button opens the
    // confirmation, and the exit button there sends the leave event. The frames between the taps
    // give each dialog time to arrive. The count at the end shows that the level is left exactly
    // once.
    void leave_through_the_dialogs() {
        int left = 0;
        auto& events = engine::Director::instance().event_dispatcher();
        const auto listener =
            events.add_custom_listener(SceneNavigator::kLeaveLevelEvent, [&](engine::EventCustom&) { ++left; });
        back_key();
        auto* pause = dynamic_cast<PauseLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(pause, nullptr);
        step_frames(30);
        tap(pause->widget("node/image_dia/button_exit"));
        step_frames(30);
        auto* leave = dynamic_cast<GameLeaveLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(leave, nullptr);
        tap(leave->widget("node/image_dia/button_exit"));
        step_frames(60);
        EXPECT_EQ(left, 1);
        // The listener writes to the local counter by reference, so it must be gone before this
        // function returns.
        events.remove_listener(listener);
    }
};

// Only a run whose start spent energy (through the level information screen) gets it back.
TEST_F(LeaveTest, LeavingAnUntouchedBoardGivesBackTheEnergyItsStartSpent) {
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        LevelPlayer& player = LevelPlayer::get();
        player.set_power_spent_at_start(paid);
        // Lowering the energy by one start's cost makes the refund visible; at the maximum it
        // could be cut off. The paid run ends at before plus that cost, the unpaid one stays at
        // before, and neither counts as a failure.
        player.add_power(-player.play_once_need_power());  // room below the maximum
        const int before = player.power();
        leave_through_the_dialogs();
        EXPECT_EQ(player.power(), before + (paid ? player.play_once_need_power() : 0));
        EXPECT_EQ(player.fail_times(0), 0);
    }
}

TEST_F(LeaveTest, LeavingATouchedBoardCountsAFailureAndGivesNothingBack) {
    LevelPlayer& player = LevelPlayer::get();
    // Marks the board as touched, as a move would. This flag alone decides between the refund
    // tested above and a counted failure.
    player.set_handled_in_game(true);
    const int before = player.power();
    leave_through_the_dialogs();
    EXPECT_EQ(player.power(), before);
    EXPECT_EQ(player.fail_times(0), 1);
}

}  // namespace

// The leave confirmation's text, with the board untouched (no picture, the text moved into its
// place) and touched (beside the picture): well inside the dialog's frame and clear of the
// picture while it shows.
TEST_F(LeaveTest, TheConfirmationsTextStandsInsideItsFrameAndClearOfThePicture) {
    // Taken off all four sides of the dialog: one reaching from 0 to 800 leaves 40 to 760 for the
    // text.
    constexpr double kFrameRoom = 40;  // the frame's border and a margin inside it
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        LevelPlayer::get().set_handled_in_game(touched);
        auto leave = GameLeaveLayer::create();
        LayerManager::getInstance().add_layer_to_scene(leave.get());
        step_frames(60);
        const auto* text = leave->widget_as<engine::Text>("node/image_dia/text_1");
        const auto texts = UiInspector::texts();
        // The inspector lists the texts with the boxes they are drawn in, so the confirmation's
        // text is picked out by its string.
        const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const UiInspector::TextBox& t) { return t.text == text->string(); });
        ASSERT_NE(drawn, texts.end());
        const engine::Rect& r = drawn->box;
        // A Rect holds an origin and a size, while a ScreenBox holds left, bottom, right and top:
        // origin (100, 200) with size 300 by 50 becomes 100, 200, 400, 250.
        const testenv::ScreenBox box{r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
        testenv::ScreenBox room = testenv::ScreenBox::of(leave->widget("node/image_dia"));
        room = {room.left + kFrameRoom, room.bottom + kFrameRoom, room.right - kFrameRoom, room.top - kFrameRoom};
        EXPECT_TRUE(box.inside(room)) << box << " in " << room;
        const engine::Node* picture = leave->widget("node/image_dia/image_tamokid");
        EXPECT_EQ(picture->visible(), touched);
        if (touched) {
            EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(picture))) << box;
        }
        // Leaving the manager's list and leaving the scene are separate steps; both are done so
        // that the second round starts without the first dialog.
        LayerManager::getInstance().remove_layer(leave.get());
        leave->remove_from_parent();
    }
}
