/*
 * Plays levels through UIComponent and checks what the player sees and what is handed over at the
 * end. Game messages are tunnelled into the scene, touches and the back key go through the
 * director's event dispatcher, and frames are stepped by hand to let delays and animations pass.
 * Outcomes are read from the component's state, the HUD, the stack of open layers and the level
 * result event, which the fixture records. A verdict starts a chain of delayed screens, so tests
 * that use several verdicts send "relive" between them to return to play.
 */
#include "GameEx/Components/Scene/UIComponent.h"

#include "UI/Layer/ReliveLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/PauseLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Layer/SharePictureLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Layer/ReliveLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "engine/events/EventRouter.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "core/LevelPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "src/GameEx/Components/Scene/SceneComponentTest.h"

using engine::Value;

namespace {

class UIComponentTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        // The level player and the layer stack are shared by the whole process, so what an earlier
        // test left in them has to go before the component is attached.
        LevelPlayer::get().reset();
        LayerManager::getInstance().clear_layer();
        // Set before the component is attached, so the level's goal of three red pieces is already
        // there when it joins the scene.
        scene_->set("level_config", Value::record({{"move_limit", 20}, {"reqs", Value::record({{"red", 3}})}}));
        ui_ = attach(engine::make<UIComponent>(), "ui_component");
        // The scene has to be the director's running scene for the frames stepped and the touches
        // sent below to reach it.
        engine::Director::instance().run_with_scene(scene_->engine_scene());
        result_listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
            SceneNavigator::kLevelResultEvent, [this](engine::EventCustom& e) {
                results_.push_back(e.data["result"].to_string());
                result_score_ = static_cast<int>(e.data["score"].to_number());
            });
        step_frames(1);
    }
    void TearDown() override {
        // The callback captures the fixture, so it has to be removed before the fixture goes away.
        engine::Director::instance().event_dispatcher().remove_listener(result_listener_);
        LayerManager::getInstance().clear_layer();
        ui_ = nullptr;
        SceneComponentTest::TearDown();
    }
    void tunnel(const char* name, const Value& param = Value("")) { driver().tunnel(name, param); }
    void back_key() { engine::Director::instance().event_dispatcher().back_key(); }
    GameBackgroundLayer* hud() const { return ui_->hud(); }

    engine::Ptr<UIComponent> ui_;
    std::vector<std::string> results_;
    // Stays at -1 until a result arrives, which tells a missing result from a score of 0.
    int result_score_ = -1;
    engine::EventRouter::ListenerId result_listener_ = 0;
};

TEST_F(UIComponentTest, AVerdictWaitsForTheLastGoalFlightToLand) {
    tunnel("run", Value());
    // Each target message puts one flight in the air, and each finish message lands one. The win
    // that arrives with three in the air is held back until the third landing, when the goal shown
    // has gone from 3 to 0.
    for (int i = 0; i < 3; ++i) tunnel("target", Value("red"));
    tunnel("game_win");
    EXPECT_EQ(ui_->ui_state(), "play");
    tunnel("sugar_target_animation_finish", Value("red"));
    tunnel("sugar_target_animation_finish", Value("red"));
    EXPECT_EQ(ui_->ui_state(), "play") << "one flight is still in the air";
    tunnel("sugar_target_animation_finish", Value("red"));
    EXPECT_EQ(ui_->ui_state(), "win");
    EXPECT_EQ(hud()->goal_left("red"), 0);
}

TEST_F(UIComponentTest, AContinueReturnsToPlayAndALaterLossOffersAgain) {
    tunnel("game_lose");
    EXPECT_EQ(ui_->ui_state(), "lose");
    tunnel("relive");
    EXPECT_EQ(ui_->ui_state(), "play");
    // The finish flag has to be reset along with the state, as the second loss must be taken like
    // the first.
    EXPECT_EQ(ui_->finish_flag(), "not_finish");
    tunnel("game_lose");
    EXPECT_EQ(ui_->ui_state(), "lose");
    ui_->state_machine().do_event("game_over");
    EXPECT_EQ(ui_->ui_state(), "lose") << "game_over means nothing while losing";
}

TEST_F(UIComponentTest, TheBackKeyOpensThePauseDialogOnlyUntilTheVerdict) {
    back_key();
    ASSERT_EQ(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("PauseLayer"));
    back_key();  // closes it
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
    // The stack is empty as soon as the key is pressed; the second of frames lets the dialog
    // finish closing before verdicts arrive.
    step_frames(60);
    for (const char* verdict : {"game_win", "game_lose", "game_lose_bomb", "game_end"}) {
        tunnel(verdict);
        back_key();
        EXPECT_EQ(LayerManager::getInstance().size(), 0u) << verdict;
        // Without a return to play the next verdict would meet a level that is already decided,
        // and the back key would be refused for the wrong reason.
        tunnel("relive");
    }
}

// A pause dialog opened while the last round still ran, or the leave dialog opened from it, closes
// at the verdict: its exit would leave a won level as a failure before the win is recorded.
TEST_F(UIComponentTest, APauseOrLeaveDialogOpenAtTheVerdictClosesWithoutLeaving) {
    tunnel("run", Value());
    step_frames(300);
    int leaves = 0;
    // Counts attempts to leave the level, which a dialog closed by a verdict must not make.
    const auto leave_listener = engine::Director::instance().event_dispatcher().add_custom_listener(
        SceneNavigator::kLeaveLevelEvent, [&](engine::EventCustom&) { ++leaves; });
    LevelPlayer::get().set_handled_in_game(true);
    const int level = LevelPlayer::get().current_level();
    auto& stack = LayerManager::getInstance();
    // Presses and releases the same touch at the button's centre. The centre is computed in the
    // button's own coordinates and then converted, as the dispatcher takes world positions.
    auto tap = [](engine::Widget* button) {
        const engine::Vec2 at = button->convert_to_world_space({button->content_size().width / 2, button->content_size().height / 2});
        engine::Director::instance().event_dispatcher().touch_began(1, at);
        engine::Director::instance().event_dispatcher().touch_ended(1, at);
    };
    for (const char* verdict : {"game_win", "game_lose", "game_lose_bomb", "game_end"}) {
        for (const bool leave_dialog : {false, true}) {
            SCOPED_TRACE(std::string(verdict) + (leave_dialog ? " over the leave dialog" : " over the pause dialog"));
            back_key();
            auto* pause = dynamic_cast<PauseLayer*>(stack.get_top_layer());
            ASSERT_NE(pause, nullptr);
            step_frames(30);
            if (leave_dialog) {
                tap(pause->widget("node/image_dia/button_exit"));
                step_frames(30);
                ASSERT_EQ(stack.get_top_layer_name(), std::optional<std::string>("GameLeaveLayer"));
            }
            // The owning pointer keeps the closed dialog in memory, so no new layer can take its
            // address and be mistaken for it in the comparison below.
            engine::Ptr<engine::Node> open(stack.get_top_layer());
            // Read just before the verdict, so that any change comes from the verdict or from the
            // close it causes. The number must be read anew each time round, as the screens of the
            // previous verdict may have changed it.
            const int failures = LevelPlayer::get().fail_times(level);
            tunnel(verdict);
            for (engine::Node* layer : stack.layers()) EXPECT_NE(layer, open.get()) << "the dialog is still open";
            step_frames(60);  // its closing has ended; the verdict's own screens come later
            EXPECT_EQ(leaves, 0);
            EXPECT_EQ(LevelPlayer::get().fail_times(level), failures) << "the close applied the leave rule";
            // kOfferDelay is in seconds, so at 60 frames a second it is multiplied by 60; the
            // further 60 frames let the verdict's own screen open, so that it can be taken away
            // before the next case.
            step_frames(60 + static_cast<int>(UIComponent::kOfferDelay * 60));
            for (engine::Node* layer : stack.layers()) layer->remove_from_parent();  // the verdict's offer
            stack.clear_layer();
            tunnel("relive");
        }
    }
    // The callback refers to a local variable, so it must not outlive this function.
    engine::Director::instance().event_dispatcher().remove_listener(leave_listener);
}

TEST_F(UIComponentTest, TheWinRunsToItsHandOverOnceAndCountsTheScoreStillInTheAir) {
    tunnel("run", Value());
    step_frames(300);  // the intro is over
    tunnel("score_animation", Value::record({{"score", 500}, {"position", Value()}}));
    tunnel("score_animation", Value::record({{"score", 250}, {"position", Value()}}));
    // Points reach the HUD when their label lands, not when they are earned.
    EXPECT_EQ(hud()->score(), 0) << "both labels are still flying";
    tunnel("game_win");
    ASSERT_EQ(ui_->ui_state(), "win");
    // The move from win to bonus happens by itself after some frames; the limit of 2000 ends the
    // wait if it never comes.
    step_until([&] { return ui_->ui_state() == "bonus"; }, 2000);
    EXPECT_EQ(ui_->ui_state(), "bonus");
    // Both this message and the call below can trigger the hand-over, and exactly one result may
    // come of the two.
    tunnel("bonus_clear");
    hud()->win_jiesuan();  // the win bottle's end, the second trigger
    step_frames(10);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], "win");
    // 500 + 250 = 750: the result takes in the points of both labels, whether or not they have
    // landed.
    EXPECT_EQ(result_score_, 750);
}

TEST_F(UIComponentTest, AWeeklyRunOutOfMovesCountsNoFailureAndTellsTheSceneToSettle) {
    scene_->register_properties_with_config({{"is_tournament", true}});  // what the weekly scene holds
    auto log = attach_log({"battle_lost_tournament"});
    tunnel("run", Value());
    step_frames(300);
    const int level = LevelPlayer::get().current_level();
    const int failures = LevelPlayer::get().fail_times(level);
    tunnel("game_lose");
    step_frames(40 + static_cast<int>(UIComponent::kOfferDelay * 60));
    // The weekly continue offer waits without a countdown; declining it settles the run.
    auto* offer = dynamic_cast<ReliveLayer*>(LayerManager::getInstance().get_top_layer());
    // Had the offer not opened, or another layer been on top, the cast would give null and the
    // test would stop here.
    ASSERT_NE(offer, nullptr);
    // The run is not settled while the offer is still open; the message goes out once it has been
    // declined.
    EXPECT_EQ(log->count("battle_lost_tournament"), 0);
    offer->close_self();
    step_frames(60);
    EXPECT_EQ(log->count("battle_lost_tournament"), 1);
    // Unlike a campaign loss, the weekly run must leave the level's failure count as it was.
    EXPECT_EQ(LevelPlayer::get().fail_times(level), failures);
    EXPECT_TRUE(results_.empty()) << "the settlement hands the result over";
}

// The pause's exit ends a weekly run with its end screen. A verdict the last move still had under
// way opens no continue offer over it and hands over no result, whose second end screen would
// count the run's shells again.
TEST_F(UIComponentTest, AWeeklyRunEndedByThePauseTakesNoLaterVerdict) {
    RPC::get_instance().set_endpoint(std::nullopt);  // the end screen reports the shells
    RPC::get_instance().init();
    scene_->register_properties_with_config({{"is_tournament", true}});
    tunnel("run", Value());
    step_frames(300);
    back_key();
    auto* pause = dynamic_cast<PauseLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(pause, nullptr);
    // Half a second passes before the exit is tapped, so the dialog has time to open.
    step_frames(30);
    const engine::Widget* exit = pause->widget("node/image_dia/button_exit");
    const engine::Vec2 at = exit->convert_to_world_space({exit->content_size().width / 2, exit->content_size().height / 2});
    engine::Director::instance().event_dispatcher().touch_began(1, at);
    engine::Director::instance().event_dispatcher().touch_ended(1, at);
    step_frames(30);
    auto& stack = LayerManager::getInstance();
    ASSERT_EQ(stack.get_top_layer_name(), std::optional<std::string>("WeekgameWinLayer"));
    for (const char* verdict : {"game_lose", "game_end"}) {
        tunnel(verdict);
        // Waits beyond the offer delay for each verdict, since an offer opened late would
        // otherwise be missed. One layer with the same name as before shows that nothing was added
        // or replaced.
        step_frames(40 + static_cast<int>(UIComponent::kOfferDelay * 60));
        EXPECT_EQ(stack.size(), 1u) << verdict;
        EXPECT_EQ(stack.get_top_layer_name(), std::optional<std::string>("WeekgameWinLayer")) << verdict;
    }
    EXPECT_TRUE(results_.empty());
}

TEST_F(UIComponentTest, HandsOverLabelsStillInFlightAtTheVerdict) {
    tunnel("run", Value());
    step_frames(300);
    tunnel("score_animation", Value::record({{"score", 40}, {"position", Value()}}));
    tunnel("game_end");
    // The label may still be flying when the level ends, yet its 40 points belong in the result.
    // "game_end" is handed over as "lose", and only after the offer delay.
    step_frames(40 + static_cast<int>(UIComponent::kOfferDelay * 60));
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], "lose");
    EXPECT_EQ(result_score_, 40);
}

TEST_F(UIComponentTest, TheIntroEndsWithTheStartOfPlayAndTheBoardPicture) {
    auto log = attach_log({"start_animation_finish"});
    EXPECT_FALSE(hud()->can_play());
    // Covers the goal display, whose delay is in seconds, plus another 90 frames for the rest of
    // the intro.
    step_frames(static_cast<int>(GameBackgroundLayer::kGoalShowDelay * 60) + 90);
    EXPECT_TRUE(hud()->can_play());
    EXPECT_EQ(log->count("start_animation_finish"), 1);
    // Waits for the background work, as the file may not exist yet when the frames have been
    // stepped.
    engine::Worker::instance().finish();  // the picture is encoded and written there
    EXPECT_TRUE(engine::FileUtils::is_file(engine::FileUtils::instance().writable_dir() + "/board.jpg"));
}

// What lay in the screenshot folder before the level, and was read by an earlier share.
struct EarlierBoard {
    // Also serves as the suffix of the generated test's name, where only letters, digits and
    // underscores are allowed.
    const char* name;
    // A plain function pointer, so the lambdas given for it below cannot capture anything; path
    // and scene come in as arguments instead.
    void (*write)(const std::string& path, engine::Node* scene);
};
// GoogleTest finds this function by its name and argument type, and prints the case's name instead
// of its raw bytes.
void PrintTo(const EarlierBoard& board, std::ostream* out) { *out << board.name; }

class UIComponentBoardPictureTest : public UIComponentTest, public ::testing::WithParamInterface<EarlierBoard> {};

// Whatever board picture an earlier share read, the share after this level's intro draws this
// level's board at its own size.
TEST_P(UIComponentBoardPictureTest, TheShareAfterTheIntroDrawsTheNewBoard) {
    const std::string board = global_get_screenshot_path() + UIComponent::kCaptureFile;
    GetParam().write(board, scene_->engine_scene());
    // This first share reads the earlier picture on purpose. Should anything of it be kept in a
    // cache, the share created after the intro would show it again.
    SharePictureLayer::create();
    step_frames(static_cast<int>(GameBackgroundLayer::kGoalShowDelay * 60) + 90);
    engine::Worker::instance().finish();
    step_frames(1);  // the save's completion
    auto share = SharePictureLayer::create();
    engine::Node* picture = share->root()->find_descendant("board");
    ASSERT_NE(picture, nullptr);
    // The size tells the pictures apart: the new board has the width of the visible area and the
    // capture height, not the size of the earlier picture.
    EXPECT_EQ(picture->content_size().width, engine::Director::instance().visible_size().width);
    EXPECT_EQ(picture->content_size().height, UIComponent::kCaptureHeight);
}

// One earlier file cannot be decoded at all, and the other is a valid frame of 540 by 750, so both
// a failed read and an outdated picture are covered.
INSTANTIATE_TEST_SUITE_P(
    EarlierBoards, UIComponentBoardPictureTest,
    ::testing::Values(
        EarlierBoard{"Damaged",
                     [](const std::string& path, engine::Node*) {
                         ASSERT_TRUE(engine::FileUtils::write_file_atomic(path, "not a picture"));
                     }},
        EarlierBoard{"OfAnotherSize",
                     [](const std::string& path, engine::Node* scene) {
                         ASSERT_TRUE(engine::save_frame(scene, path, engine::Size(540, 750)));
                     }}),
    [](const ::testing::TestParamInfo<EarlierBoard>& info) { return std::string(info.param.name); });

TEST_F(UIComponentTest, RoleReactionsFollowTheRemovedCount) {
    EXPECT_EQ(hud()->role_animation(), "bag");
    // Sends the pieces one at a time and then closes the link, since the reaction is read after
    // the finish message.
    auto remove = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto piece = GameObject::create();
            piece->get_category().add("normal");
            tunnel("remove_sugar", Value(piece.get()));
        }
        tunnel("link_remove_finish", Value::table());
    };
    remove(5);
    EXPECT_EQ(hud()->role_animation(), "star");
    remove(9);
    EXPECT_EQ(hud()->role_animation(), "shop");
    // Two pieces bring back "bag" although fourteen were removed before them, so earlier links do
    // not keep a stronger reaction alive.
    remove(2);
    EXPECT_EQ(hud()->role_animation(), "bag");
}

}  // namespace

// A level decided while the player could still touch the HUD (a key landing, a bomb going off,
// no link left) takes no pause or item tap; a continue gives the buttons back.
TEST_F(UIComponentTest, AfterTheVerdictThePauseAndItemButtonsTakeNoTap) {
    tunnel("run", Value());
    step_frames(300);
    auto& stack = LayerManager::getInstance();
    auto tap = [](engine::Node* button) {
        const engine::Vec2 at = button->convert_to_world_space({button->content_size().width / 2, button->content_size().height / 2});
        engine::Director::instance().event_dispatcher().touch_began(1, at);
        engine::Director::instance().event_dispatcher().touch_ended(1, at);
    };
    engine::Node* pause = hud()->pause_button()->getImage();
    engine::Node* item = hud()->slot_button(1)->getImage();
    for (const char* verdict : {"game_win", "game_lose", "game_lose_bomb", "game_end"}) {
        SCOPED_TRACE(verdict);
        // Puts the HUD where an item tap would be accepted; otherwise the check after the verdict
        // would prove nothing.
        tunnel("enable_item", Value("player"));  // waiting for the player
        tunnel(verdict);
        tap(pause);
        tap(item);
        // Checked before any frame is stepped, so an open layer could only come from the taps and
        // not from the verdict's delayed screen.
        EXPECT_EQ(stack.size(), 0u);
        EXPECT_FALSE(hud()->is_using());
        step_frames(60 + static_cast<int>(UIComponent::kOfferDelay * 60));
        for (engine::Node* layer : stack.layers()) layer->remove_from_parent();  // the verdict's own screen
        stack.clear_layer();
        tunnel("relive");
    }
    // The same tap at the same place now opens the dialog, which shows that the earlier taps were
    // refused and had not simply missed the button.
    tap(pause);
    EXPECT_EQ(stack.get_top_layer_name(), std::optional<std::string>("PauseLayer"));
}
