/*
 * Drives the level-picking scene with scripted touches and checks what ends up in the player
 * profile, the running scene and the saved files. The fixture puts one scene on the Director for
 * each test; play() feeds a line of text as a touch and steps a frame, and pick() builds on it to
 * bring the level display to a wanted number. A test then taps a control and reads the outcome
 * from shared singletons such as Player, DialogManager and SceneNavigator. A tap can replace the
 * running scene, so tests that loop over cases put scene_ back on the Director before the next
 * case.
 */
#include "UI/Scene/TestScene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "UI/Layer/CaptureScreenLayer.h"
#include "UI/Layer/DialogLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Scene/SceneNavigator.h"
#include "core/Book_Data.h"
#include "core/DialogManager.h"
#include "core/GameKernel.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/TalkingData.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "main/TouchScript.h"
#include "main/UiInspector.h"
#include "support/ProfileTest.h"

namespace {

using engine::Director;

class TestSceneTest : public testenv::ProfileTest {
protected:
    // The base set-up goes first so that the scene is created against the test's own profile. The
    // frame at the end comes before any test taps a control.
    void SetUp() override {
        ProfileTest::SetUp();
        scene_ = TestScene::create();
        Director::instance().run_with_scene(scene_.get());
        step_frames(1);
    }
    void TearDown() override {
        // A test may leave a level in the navigator. It is let go before the base class takes the
        // profile down.
        SceneNavigator::instance().reset();
        ProfileTest::TearDown();
    }
    // Lines of a session script ("tap NAME"), each played and followed by a frame.
    void play(std::initializer_list<std::string> lines) {
        // Every line gets the time 0 in front and is fed at time 0, so it is due at once. A failed
        // ASSERT leaves play() only; the calling test goes on.
        for (const std::string& line : lines) {
            std::string error;
            auto script = TouchScript::parse("0 " + line + "\n", "script", error);
            ASSERT_TRUE(script) << error;
            ASSERT_TRUE(script->feed(0, error)) << error << "\n" << UiInspector::names_on_screen();
            step_frames(1);
        }
    }
    // Walks the display through the real buttons, so scene_ has to be the running scene. At most
    // one of the two loops does any work: from 1 to 6 it taps button_plus five times, from 1 to -3
    // button_minus four times.
    void pick(int level) {
        while (scene_->level_number() < level) play({"tap button_plus"});
        while (scene_->level_number() > level) play({"tap button_minus"});
    }
    // The pass flag is kept per mission, so the level number is first turned into its mission row,
    // and that row's mission_id finds the player's own record.
    static bool passed(int level) {
        const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
        return Player::getInstance().get_player_mission_info_by_id(row.get("mission_id")).get("is_pass").truthy();
    }
    // Null while a scene of another type is running, so tests assert on it before they read the
    // loading type.
    static LoadingScene* loading() { return dynamic_cast<LoadingScene*>(Director::instance().running_scene()); }
    // Reads the text on screen instead of the scene's counter, so a display that falls behind
    // level_number() is noticed.
    std::string shown_number() const {
        return dynamic_cast<engine::Text*>(scene_->child_by_name("image_level")->child_by_name("text_level"))->string();
    }

    // Held here because a tap may switch the Director to another scene, while the tests go on
    // reading this one and run it again.
    engine::Ptr<TestScene> scene_;
};

TEST_F(TestSceneTest, TheLevelDisplayStepsByOneAndTenWithNoBound) {
    // The display starts at 1: ten steps of -10 give 1 - 100 = -99, and then +10, +1 and +1 give
    // -87.
    for (int i = 0; i < 10; ++i) play({"tap button_minus_10"});
    EXPECT_EQ(scene_->level_number(), -99);
    EXPECT_EQ(shown_number(), "-99");
    play({"tap button_plus_10", "tap button_plus", "tap button_plus"});
    EXPECT_EQ(shown_number(), "-87");
    EXPECT_EQ(sounds_.size(), 0u) << "the scene's clicks go through the UI kit, not the profile";
}

TEST_F(TestSceneTest, TheControlsReadInTheirOrderFromTheTopDown) {
    // Reading order: each control sits below the one before, or beside it on its right.
    const char* const order[] = {"button_close",   "menu_clear",        "menu_test_level", "button_enter",
                                 "image_level",    "button_open",       "button_minus_10", "menu_tutorial",
                                 "menu_capture",   "menu_grant",        "menu_cards",      "menu_roles",
                                 "menu_dialog_start", "menu_skins",     "menu_dialog_finish", "menu_levels",
                                 "menu_weekly"};
    const engine::Node* before = nullptr;
    for (const char* name : order) {
        const engine::Node* node = scene_->child_by_name(name);
        ASSERT_NE(node, nullptr) << name;
        if (before) {
            // A smaller y is lower on the screen. "Beside" needs exactly equal y values, so two
            // controls of one row must be placed at the very same height.
            const bool below = node->position().y < before->position().y;
            const bool beside = node->position().y == before->position().y && node->position().x > before->position().x;
            EXPECT_TRUE(below || beside) << name << " comes after " << before->name();
        }
        before = node;
    }
}

TEST_F(TestSceneTest, EnteringALevelMarksTheLevelsBelowPassedAndStartsItBehindTheLoadingScene) {
    struct Case {
        const char* control;
        int level;
        // marks says whether levels 1 to level - 1 must read as passed afterwards; starts says
        // whether the loading scene must have taken over.
        bool marks, starts;
    };
    const Case cases[] = {
        {"button_enter", 1, false, true},  // nothing below level 1
        {"button_enter", 6, true, true},
        {"menu_test_level", 6, false, true},
        {"button_open", 6, true, false},
        {"menu_test_level", 0, false, true},  // level 0 has its row
        {"button_open", 0, false, false},
        {"button_enter", -3, false, false},  // no row: nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " on level " + std::to_string(c.level));
        // Levels marked by an earlier case would spoil the next one, so the profile is emptied
        // first. pick() then walks from whatever number the display was left on.
        GameKernel::getInstance().clear_player_data();
        pick(c.level);
        play({std::string("tap ") + c.control});
        // For level 6 this checks levels 1 to 5. For 1, 0 and -3 the loop has no turn, so marks
        // plays no part there.
        for (int level = 1; level < c.level; ++level) EXPECT_EQ(passed(level), c.marks) << level;
        if (c.level >= 1) { EXPECT_FALSE(passed(c.level)) << "the picked level itself is not marked"; }
        if (c.starts) {
            ASSERT_NE(loading(), nullptr);
            EXPECT_EQ(loading()->loading_type(), LoadingScene::LEVEL);
            EXPECT_EQ(Player::getInstance().get_player_current_level(), c.level);
        } else {
            // Compared by pointer: the very same scene object must still be running, not merely
            // one of its type.
            EXPECT_EQ(Director::instance().running_scene(), scene_.get());
        }
        // A case that started a level left the loading scene running. The next case's taps need
        // this scene's buttons again.
        Director::instance().run_with_scene(scene_.get());
        step_frames(1);
    }
}

TEST_F(TestSceneTest, AStartCarriesTheCurrentRolesSkillAndNothingElse) {
    // The record is asked for directly, without a tap, so no level starts here and only its
    // contents are checked.
    const LevelStartRecord record = TestScene::start_record(12);
    EXPECT_EQ(record.level, 12);
    EXPECT_FALSE(record.skill.name.empty()) << "the first role has a skill";
    // Asserted and not just expected, because the next line dereferences it.
    ASSERT_TRUE(record.skill.skill_level);
    EXPECT_EQ(*record.skill.skill_level, Player::getInstance().get_player_skill_level(Player::getInstance().get_player_cur_role_id()));
    EXPECT_TRUE(record.skill.change_number && record.skill.fill_threshold);
    EXPECT_FALSE(record.items.move || record.items.bomb || record.items.lightning);
    EXPECT_FALSE(record.random_seed);
    EXPECT_TRUE(record.tutorial_config.is_nil());
    EXPECT_FALSE(record.through_level_info) << "no energy is spent";
}

TEST_F(TestSceneTest, TheWeeklyBoardStartsWithLevelZeroWhateverWasPlayedBefore) {
    // The board's classes, bound for this test: the start scene's module load binds them once a process.
    BoardClasses::register_all();
    SceneClasses::register_all();
    // Leaves a 7 behind so that the 0 read below has to come from the weekly start itself.
    Player::getInstance().set_player_current_level(7);
    play({"tap menu_weekly"});
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(Player::getInstance().get_player_current_level(), 0);
    // Waits ten frames at most and stops as soon as the navigator has a level. A board that never
    // builds fails the check below instead of hanging the test.
    for (int i = 0; i < 10 && !SceneNavigator::instance().level(); ++i) step_frames(1);
    EXPECT_NE(SceneNavigator::instance().level(), nullptr) << "the board builds behind the loading scene";
}

// The loading scene reports the entry of a campaign level once it builds: the role's skin, the
// level number itself, the level's role and the mission's beginning; a weekly board reports none.
TEST_F(TestSceneTest, ACampaignLevelsEntryIsReportedAndAWeeklyBoardsIsNot) {
    BoardClasses::register_all();
    SceneClasses::register_all();
    // reports holds the expected arguments as JSON text, in the order in which they must be
    // written. The 6 in them comes from pick(6) below.
    struct Case {
        const char* control;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"menu_test_level",
         {R"(["","每个角色皮肤的使用次数统计",{"role_101":"skin_101"}])", R"(["","每关进入次数统计",{"进入关卡id":6}])",
          R"(["","每关每个角色的使用次数统计",{"关卡6":"role_101"}])", R"(["begin","关卡6",""])"}},
        {"menu_weekly", {}},
    };
    // The arguments of every report so far, oldest first.
    auto reports = [path = data_dir_ + TalkingData::kFileName] {
        // The file is written through the save queue, so pending writes are waited for; otherwise
        // the latest reports could be missing from what is read.
        engine::SaveQueue::wait(path);
        std::vector<std::string> out;
        // A file that cannot be read counts as empty text and yields no reports.
        std::istringstream lines(engine::FileUtils::read_file(path).value_or(""));
        // Each line is one JSON record. Only its args are kept and turned back into text, so the
        // expected strings must match the spacing that to_json writes.
        for (std::string line; std::getline(lines, line);)
            out.push_back(engine::to_json(engine::parse_json(line).value_or(engine::Value()).get("args")));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The file keeps growing over the cases, so the reports already there are counted and only
        // those after them are compared.
        const std::size_t before = reports().size();
        pick(6);
        play({std::string("tap ") + c.control});
        // The entry is reported when the level builds, so the reports are read only after the
        // navigator has one.
        for (int i = 0; i < 10 && !SceneNavigator::instance().level(); ++i) step_frames(1);
        ASSERT_NE(SceneNavigator::instance().level(), nullptr);
        const std::vector<std::string> all = reports();
        // Comparing the whole tail also catches a report too many; for the weekly board the tail
        // must be empty.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.reports);
        // Without this the next case's wait would end at once on the level that is still in the
        // navigator.
        SceneNavigator::instance().reset();
        Director::instance().run_with_scene(scene_.get());
        step_frames(1);
    }
}

TEST_F(TestSceneTest, ClearingGivesFullEnergyAndForgetsUnlimitedEnergyAndTheInvitationReward) {
    Player& player = Player::getInstance();
    // Gold, energy and both flags are first moved away from their cleared state, so the checks
    // below cannot pass without the tap doing its work.
    player.add_player_gold(500);
    player.set_player_power(0);
    auto& store = engine::KeyValueStore::instance();
    store.set_bool("is_Unlimit_Power", true);
    store.set_bool("is_share_invite", true);
    store.set_bool("tutorial_kept", true);
    play({"tap menu_clear"});
    EXPECT_EQ(player.get_player_gold(), 0);
    EXPECT_EQ(player.get_player_power(), player.get_player_max_power());
    EXPECT_EQ(player.get_player_left_recover_time(), player.get_player_recover_time());
    // The fallback is true, the opposite of what is expected: a key that was merely erased would
    // read as true, so false must really be stored.
    EXPECT_FALSE(store.get_bool("is_Unlimit_Power", true));
    EXPECT_FALSE(store.get_bool("is_share_invite", true));
    // Here the fallback is false, so a true can only come from the stored key.
    EXPECT_TRUE(store.get_bool("tutorial_kept", false)) << "other keys stay";
}

TEST_F(TestSceneTest, ClearingLetsEveryStoryDialogPlayAgain) {
    DialogManager& dialogs = DialogManager::get_instance();
    const engine::Value triggers = dialogs.triggers();
    // With an empty list the loops below would pass without checking anything.
    ASSERT_GT(triggers.len(), 0);
    // Entries are numbered from 1, so the loop runs up to and including len().
    for (int i = 1; i <= triggers.len(); ++i) triggers[i].set("finished", true);
    play({"tap menu_clear"});
    for (int i = 1; i <= triggers.len(); ++i) EXPECT_NE(triggers[i]["finished"], engine::Value(true)) << i;
    // The copy already loaded is dropped so that the next line reads what was saved, and the check
    // covers the file as well as the memory.
    SAFE_REQUIRE_DROP(DialogManager::kProgressFile);
    const engine::Value saved = SAFE_REQUIRE(DialogManager::kProgressFile);
    // Compared with true and not with false, so an entry that is absent passes as well.
    for (int i = 1; i <= triggers.len(); ++i) EXPECT_NE(saved[i], engine::Value(true)) << "saved as played: " << i;
}

TEST_F(TestSceneTest, GrantsAndUnlocksChangeTheProfileAtOnce) {
    Player& player = Player::getInstance();
    play({"tap menu_grant"});
    EXPECT_EQ(player.get_player_gold(), 9999999);
    EXPECT_EQ(player.get_player_jewel(), 9999);

    play({"tap menu_cards"});
    for (const engine::Value& row : Book_Data::getInstance().get_book_info_vector().as_table().sequence())
        EXPECT_TRUE(player.get_player_book_info_by_id(row.get("book_id")).get("is_get").truthy()) << row.get("book_id").to_string();
    // menu_roles has not been tapped: after the grant and the cards entry every role must already
    // be unlocked.
    for (const engine::Value& role : player.get_player_role_info_vector().as_table().sequence())
        EXPECT_TRUE(role.get("is_unlock").truthy()) << role.get("role_id").to_string();

    play({"tap menu_levels"});
    // Levels 1 and 20 are samples; those between them are not read.
    EXPECT_TRUE(passed(1));
    EXPECT_TRUE(passed(20));
}

TEST_F(TestSceneTest, TheCloseButtonLeadsToTheHub) {
    play({"tap button_close"});
    EXPECT_NE(dynamic_cast<ExternalScene*>(Director::instance().running_scene()), nullptr);
}

TEST_F(TestSceneTest, TheCaptureToolsSwallowTheSceneBeneathAndCloseThemselves) {
    play({"tap menu_capture"});
    ASSERT_NE(scene_->child_by_name("CaptureScreenLayer"), nullptr);
    EXPECT_EQ(scene_->child_by_name("CaptureScreenLayer")->local_z_order(), TestScene::kCaptureZOrder);
    // The gold is the probe. The control beneath the tools clears the profile, so a touch that got
    // through would turn the 10 into 0.
    Player::getInstance().add_player_gold(10);
    std::string error;
    // A raw down and up at a screen position, since the touch has to be aimed at a place and not
    // at a named control.
    auto script = TouchScript::parse("0 down 540 1700\n0 up 540 1700\n", "script", error);  // "清除数据" beneath
    ASSERT_TRUE(script && script->feed(0, error)) << error;
    step_frames(1);
    EXPECT_EQ(Player::getInstance().get_player_gold(), 10) << "a touch reached the scene beneath";
    play({"tap text_close"});
    EXPECT_EQ(scene_->child_by_name("CaptureScreenLayer"), nullptr);
}

TEST_F(TestSceneTest, TheDialogEntriesPlayThePickedLevelsDialogsWithoutRecordingThem) {
    // Counts the DialogLayers among the scene's direct children, so a dialog too many is noticed
    // as well as a missing one.
    auto dialogs = [this] {
        int n = 0;
        for (const auto& child : scene_->children()) n += dynamic_cast<DialogLayer*>(child.get()) != nullptr;
        return n;
    };
    pick(2);  // no story dialog at level 2's start
    play({"tap menu_dialog_start"});
    EXPECT_EQ(dialogs(), 0);
    pick(6);
    play({"tap menu_dialog_start"});
    EXPECT_EQ(dialogs(), 1);
    // The dialog takes the touches over the scene: put it away before the next entry.
    for (const auto& child : std::vector<engine::Ptr<engine::Node>>(scene_->children()))
        if (dynamic_cast<DialogLayer*>(child.get())) child->remove_from_parent();
    // One dialog and not two is expected after this tap because the first was removed. That loop
    // walks a copy of the child list, as removing a child changes the list itself.
    play({"tap menu_dialog_finish"});
    EXPECT_EQ(dialogs(), 1);
    const engine::Value& triggers = DialogManager::get_instance().triggers();
    // Dialogs have been opened by now, yet no trigger may be marked as played.
    for (int i = 1; i <= triggers.len(); ++i) EXPECT_NE(triggers[i]["finished"], engine::Value(true)) << i;
}

}  // namespace
