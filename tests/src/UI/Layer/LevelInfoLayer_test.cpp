#include "UI/Layer/LevelInfoLayer.h"
#include "GameEx/Resources/Tutorial/TutorialScript.h"
#include "UI/Layer/SpecialGiftLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Foundations/LevelSession.h"
#include "UI/Layer/ItemInfoLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/GoalPicture.h"
#include "core/LayerManager.h"
#include "core/Role_Data.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "core/RemoteArchiveManager.h"
#include "support/DialogRpcTest.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"
#include "support/UiTest.h"

namespace {

class LevelInfoLayerTest : public testenv::RewardScreenTest {
protected:
    // The game's piece classes, as at its start: a level's map places them.
    void SetUp() override {
        ResultScreenTest::SetUp();
        BoardClasses::register_all();
    }
    // The newest level reached is `newest`: every level before it is passed.
    void reach(int newest) {
        for (int level = 1; level < newest; ++level) p.set_player_mission_is_pass(id(level));
    }
    engine::Ptr<LevelInfoLayer> open(int level) {
        p.set_player_current_level(level);
        auto info = LevelInfoLayer::create();
        LayerManager::getInstance().add_layer_to_scene(info.get());
        step_frames(60);  // the opening mask has gone
        return info;
    }
    int bag(const std::string& item) { return p.get_player_bag_info_by_id(item).get("item_num").to_int(); }
    static std::string id(int level) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "mission_%03d", level);
        return buf;
    }
    bool toast_open() const {
        for (engine::Node* layer : LayerManager::getInstance().layers())
            if (dynamic_cast<WarningLayer*>(layer)) return true;
        return false;
    }
};

TEST(LevelInfoGoals, TheRowIsCentredAndFewerGoalsStandWiderAndLarger) {
    struct Case { int i, n; double dx, scale, drop; };
    for (const Case& c : {Case{1, 4, -150, 1, 0}, Case{4, 4, 150, 1, 0}, Case{1, 2, -65, 1.5, 20}, Case{2, 2, 65, 1.5, 20},
                          Case{1, 1, 0, 1.75, 30}, Case{2, 3, 0, 1.25, 10}}) {
        const LevelInfoLayer::GoalPlace place = LevelInfoLayer::goal_place(c.i, c.n);
        EXPECT_DOUBLE_EQ(place.dx, c.dx) << c.i << " of " << c.n;
        EXPECT_DOUBLE_EQ(place.scale, c.scale) << c.i << " of " << c.n;
        EXPECT_DOUBLE_EQ(place.drop, c.drop) << c.i << " of " << c.n;
    }
}

TEST_F(LevelInfoLayerTest, SlotsUnlockByTheNewestLevelReached) {
    struct Case { int newest; bool locked[3]; };
    for (const Case& c : {Case{4, {true, true, true}}, Case{21, {false, false, true}}, Case{26, {false, false, false}}}) {
        reach(c.newest);
        auto info = open(c.newest);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(info->locked(s), c.locked[s - 1]) << "newest " << c.newest << " slot " << s;
        EXPECT_EQ(info->widget("node/image_dia/image_item/button_info")->visible(), !c.locked[0]) << c.newest;
        info->close_self();
    }
}

// The booster sheet opened from the screen names only the boosters unlocked at the newest level.
TEST_F(LevelInfoLayerTest, TheBoosterSheetLeavesOutTheBoostersStillLocked) {
    struct Case { int newest; bool shown[3]; };
    for (const Case& c : {Case{5, {true, false, false}}, Case{21, {true, true, false}}, Case{26, {true, true, true}}}) {
        reach(c.newest);
        auto info = open(c.newest);
        tap(info->widget("node/image_dia/image_item/button_info"));
        step_frames(5);
        auto* sheet = dynamic_cast<ItemInfoLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_TRUE(sheet) << "newest " << c.newest;
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(sheet->widget("node/image_dia/panel_item/item_" + std::to_string(s))->visible(), c.shown[s - 1])
                << "newest " << c.newest << " booster " << s;
        sheet->close_self();
        step_frames(40);
        info->close_self();
        step_frames(40);
    }
}

// The start button beats until a finger is on it, and beats again when the touch slips off.
TEST_F(LevelInfoLayerTest, TheStartButtonHoldsStillUnderTheFingerAndBeatsAgainWhenTheTouchSlipsOff) {
    auto info = open(1);
    engine::Widget* start = info->widget("node/image_dia/button_start");
    auto beats = [&] {
        double low = start->scale(), high = start->scale();
        for (int i = 0; i < 90; ++i) {
            step_frames(1);
            low = std::min(low, start->scale());
            high = std::max(high, start->scale());
        }
        return high - low > 0.02;
    };
    EXPECT_TRUE(beats()) << "before a touch";
    start->send_touch_event(engine::Widget::TouchEvent::Began);
    step_frames(30);  // the press settles
    EXPECT_FALSE(beats()) << "under the finger";
    start->send_touch_event(engine::Widget::TouchEvent::Canceled);
    EXPECT_TRUE(beats()) << "after the touch slipped off";
}

// Level 31 asks for 5 chocolate and 9 yellow: two pictures side by side, in the goal panel,
// clear of each other and apart by colour while their art does not ship.
TEST_F(LevelInfoLayerTest, TwoGoalPicturesStandApartInTheGoalPanelAndReadApart) {
    reach(31);
    auto info = open(31);
    engine::Node* panel = info->widget("node/image_dia/image_goal_dia/panel_candy");
    engine::Node* chocolate = panel->child_by_name("goal_chocolate");
    engine::Node* yellow = panel->child_by_name("goal_yellow");
    ASSERT_TRUE(chocolate && yellow);
    using testenv::ScreenBox;
    const ScreenBox a = ScreenBox::of(chocolate), b = ScreenBox::of(yellow);
    EXPECT_FALSE(a.overlaps(b)) << a << " and " << b;
    const ScreenBox dialog = ScreenBox::of(info->widget("node/image_dia/image_goal_dia"));
    EXPECT_TRUE(a.inside(dialog) && b.inside(dialog)) << a << " " << b << " in " << dialog;
    EXPECT_EQ(chocolate->color(), GoalPicture::stand_in_colour("chocolate"));
    EXPECT_EQ(yellow->color(), GoalPicture::stand_in_colour("yellow"));
    info->close_self();
}

// A stock of hundreds or thousands is drawn smaller rather than past the slot's badge.
TEST_F(LevelInfoLayerTest, OwnedCountsOfEveryLengthStayInsideTheirBadge) {
    reach(30);
    for (int owned : {1, 12, 999, 1234, 9999, 99999}) {
        SCOPED_TRACE(owned);
        for (const char* item : {"item_201", "item_202", "item_203"}) p.add_player_bag_info_by_id(item, owned - bag(item));
        auto info = open(30);
        for (int s = 1; s <= 3; ++s) {
            const std::string mark = "node/image_dia/image_item/item_" + std::to_string(s) + "/image_mark";
            auto* text = info->widget_as<engine::Text>(mark + "/text_num");
            EXPECT_EQ(text->string(), std::to_string(owned));
            if (owned < 100) { EXPECT_EQ(text->label()->scale(), 1) << "a short count keeps its size"; }
            const testenv::ScreenBox box = testenv::ScreenBox::of(text);
            EXPECT_TRUE(box.inside(testenv::ScreenBox::of(info->widget(mark)))) << "slot " << s << " " << box;
        }
        LayerManager::getInstance().clear_layer();
    }
}

// Every way an item is chosen, given back by a second tap or by closing: only what was paid
// comes back, and a free item mints nothing.
TEST_F(LevelInfoLayerTest, ChoosingAndGivingBackReturnsOnlyWhatWasPaid) {
    using S = LevelInfoLayer::Source;
    struct Case { const char* name; int owned; double gold; bool free; S source; double gold_chosen; int bag_chosen; };
    const Case cases[] = {
        {"from the bag", 2, 50000, false, S::Bag, 50000, 1},
        {"bought with exactly the price", 0, 10000, false, S::Bought, 0, 0},
        {"free under the lesson", 0, 0, true, S::Free, 0, 0},
        {"too little gold", 0, 9999, false, S::None, 9999, 0},
    };
    reach(30);
    const auto gained = [this] { return p.get_player_achv_finish_count_by_id("achv_06").value_or(0); };
    const double gained_before = gained();
    for (bool by_close : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (by_close ? ", then closed" : ", then tapped again"));
            p.add_player_bag_info_by_id("item_201", c.owned - bag("item_201"));
            p.set_player_gold(c.gold);
            auto info = open(30);
            info->is_fish_guide = c.free;
            info->tap_item(1);
            EXPECT_EQ(info->chosen(1), c.source);
            EXPECT_EQ(p.get_player_gold(), c.gold_chosen);
            EXPECT_EQ(bag("item_201"), c.bag_chosen);
            EXPECT_EQ(toast_open(), c.source == S::None);
            if (by_close) info->close_self();
            else info->tap_item(1);
            EXPECT_EQ(p.get_player_gold(), c.gold);
            EXPECT_EQ(bag("item_201"), c.owned);
            EXPECT_EQ(info->chosen(1), S::None);
            if (!by_close) info->close_self();
            LayerManager::getInstance().clear_layer();
            EXPECT_EQ(gained(), gained_before) << "gold given back is no gain toward the gold achievement";
        }
    }
}

// The game quitting with the screen open takes it away with its scene, never through its close:
// the next start finds what was chosen back where it came from, and a started level keeps its own.
TEST_F(LevelInfoLayerTest, QuittingTheGameWithItemsChosenKeepsThemInTheSave) {
    struct Case { const char* name; int owned; double gold; bool start; int bag_after; double gold_after; };
    const Case cases[] = {
        {"taken from the bag", 2, 50000, false, 2, 50000},
        {"bought with gold", 0, 10000, false, 0, 10000},
        {"started", 1, 0, true, 0, 0},
    };
    reach(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!engine::Director::instance().running_scene()) scene = testenv::run_dialog_scene();
        p.add_player_bag_info_by_id("item_201", c.owned - bag("item_201"));
        p.set_player_gold(c.gold);
        p.set_player_power(15);
        auto info = open(30);
        info->tap_item(1);
        ASSERT_NE(info->chosen(1), LevelInfoLayer::Source::None);
        if (c.start) info->press_start();
        engine::Director::instance().end_scenes();
        LayerManager::getInstance().clear_layer();
        sign_in_again();
        EXPECT_EQ(bag("item_201"), c.bag_after);
        EXPECT_EQ(p.get_player_gold(), c.gold_after);
    }
}

TEST_F(LevelInfoLayerTest, StartingSpendsThePlayCostOnceAndTheStartedScreenNoLongerCloses) {
    struct Case { int power; bool unlimited; bool starts; int power_after; };
    for (const Case& c : {Case{15, false, true, 12}, Case{3, false, true, 0}, Case{2, false, false, 2}, Case{5, true, true, 5}}) {
        SCOPED_TRACE(std::to_string(c.power) + (c.unlimited ? " unlimited" : ""));
        engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", c.unlimited);
        p.set_player_power(c.power);
        reach(30);
        p.add_player_bag_info_by_id("item_201", 1 - bag("item_201"));
        auto info = open(30);
        info->tap_item(1);
        int closes = 0;
        info->set_close_callback([&] { ++closes; });
        p.set_is_player_handle_in_game(true);  // opened by replay over a touched board
        info->press_start();
        info->press_start();
        EXPECT_EQ(info->starting(), c.starts);
        EXPECT_EQ(p.get_is_player_handle_in_game(), !c.starts)
            << "only an accepted start begins a new run; a refused one keeps the touched level's flag";
        back_key();  // during the start animation
        if (!c.starts) {
            // Short of energy the energy offer opens over the screen: the first back closes it.
            EXPECT_NE(dynamic_cast<SpecialGiftLayer*>(LayerManager::getInstance().get_top_layer()), nullptr);
            back_key();
            for (int i = 0; i < 200 && !dynamic_cast<LevelInfoLayer*>(LayerManager::getInstance().get_top_layer()); ++i) step_frames(1);
            back_key();
        }
        EXPECT_EQ(closes, c.starts ? 0 : 1);
        EXPECT_EQ(bag("item_201"), c.starts ? 0 : 1) << "a started level keeps its item; a closed screen gives it back";
        for (int i = 0; i < 600 && c.starts && p.get_player_power() == c.power && !c.unlimited; ++i) step_frames(1);
        EXPECT_EQ(p.get_player_power(), c.power_after);
        engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", false);
        LayerManager::getInstance().clear_layer();
        info->remove_from_parent();
    }
}

// A level whose map cannot be read (a broken or emptied file in the data folder, as an update
// could leave it) cannot be built: its start takes no energy, says so, and the screen stays open,
// so closing it gives the chosen item back.
TEST_F(LevelInfoLayerTest, ALevelWhoseMapCannotBeReadStartsNothingAndTakesNothing) {
    for (const char* map : {"{\"broken\": ", "{}"}) {
        SCOPED_TRACE(map);
        write_module("GameEx.Resources.Levels.level_30", map);
        p.set_player_power(15);
        reach(30);
        p.add_player_bag_info_by_id("item_201", 1 - bag("item_201"));
        auto info = open(30);
        info->tap_item(1);
        info->press_start();
        EXPECT_FALSE(info->starting());
        EXPECT_TRUE(toast_open()) << "the player is told why nothing starts";
        step_frames(120);
        EXPECT_EQ(p.get_player_power(), 15);
        EXPECT_EQ(LevelSession::current(), nullptr) << "no level was built";
        info->close_self();
        EXPECT_EQ(bag("item_201"), 1);
        LayerManager::getInstance().clear_layer();
        info->remove_from_parent();
    }
}

TEST_F(LevelInfoLayerTest, TheStartRecordCarriesTheLevelRowTheRoleSkillAndTheChosenItems) {
    const LevelStartRecord record = LevelInfoLayer::start_record(1, {true, false, true});
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.random_seed, std::optional<int64_t>(1001));
    EXPECT_EQ(record.tutorial_config.get("lesson").to_string(), "link");
    EXPECT_EQ(record.skill.name, "TamoSkill");
    EXPECT_EQ(record.skill.skill_level, std::optional<int>(1));
    EXPECT_TRUE(record.items.move);
    EXPECT_FALSE(record.items.bomb);
    EXPECT_TRUE(record.items.lightning);
    EXPECT_TRUE(record.through_level_info) << "the start spent energy, so an untouched leave gives it back";
}

// The skill a level is played with follows the role's level: the rows' numbers at the levels where
// the skill rises and just below them.
TEST_F(LevelInfoLayerTest, TheStartRecordTakesTheSkillRowAtTheRolesSkillLevel) {
    struct Case {
        const char* role;
        int role_level;
        const char* skill;
        int skill_level;
        double change;
        double threshold;
    };
    for (const Case& c : {Case{"role_101", 1, "TamoSkill", 1, 1, 58}, Case{"role_101", 4, "TamoSkill", 1, 1, 58},
                          Case{"role_101", 5, "TamoSkill", 2, 1, 55}, Case{"role_101", 20, "TamoSkill", 5, 2, 52},
                          Case{"role_201", 9, "LunetSkill", 2, 2, 52}, Case{"role_201", 10, "LunetSkill", 3, 3, 52},
                          Case{"role_201", 15, "LunetSkill", 4, 3, 47}, Case{"role_201", 20, "LunetSkill", 5, 4, 47},
                          Case{"role_301", 10, "TovikSkill", 3, 1, 52}, Case{"role_301", 19, "TovikSkill", 4, 2, 50},
                          Case{"role_401", 14, "QuibSkill", 3, 2, 59}, Case{"role_401", 15, "QuibSkill", 4, 3, 59},
                          Case{"role_401", 20, "QuibSkill", 5, 3, 53}, Case{"role_501", 1, "RivelSkill", 1, 3, 60},
                          Case{"role_501", 10, "RivelSkill", 3, 4, 57}, Case{"role_501", 20, "RivelSkill", 5, 5, 54}}) {
        p.set_player_role_unlock(c.role);
        p.get_player_role_info_by_id(c.role).set("role_level", c.role_level);
        p.set_player_cur_role_id(c.role);
        const LevelStartRecord record = LevelInfoLayer::start_record(1, {});
        const std::string at = std::string(c.role) + " at level " + std::to_string(c.role_level);
        EXPECT_EQ(record.skill.name, c.skill) << at;
        EXPECT_EQ(record.skill.skill_level, std::optional<int>(c.skill_level)) << at;
        EXPECT_EQ(record.skill.change_number, std::optional<double>(c.change)) << at;
        EXPECT_EQ(record.skill.fill_threshold, std::optional<double>(c.threshold)) << at;
    }
}

TEST_F(LevelInfoLayerTest, WithOneUnlockedRoleBothArrowsKeepIt) {
    auto info = open(1);
    for (int step : {+1, -1}) {
        info->switch_role(step);
        EXPECT_EQ(p.get_player_cur_role_id(), "role_101") << step;
    }
    p.set_player_role_unlock("role_301");
    info->switch_role(+1);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_301") << "the locked role between is skipped";
    info->switch_role(+1);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_101") << "the last wraps to the first";
    info->switch_role(-1);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_301");
    EXPECT_EQ(info->widget_as<engine::Text>("node/image_dia/text_role_name")->string(),
              Role_Data::getInstance().get_role_info_by_id("role_301").get("role_name").to_string());
}

// The tutorial's free-item lesson reaches the open screen: its next item without stock is free.
TEST_F(LevelInfoLayerTest, TheTutorialsHooksMakeTheNextItemFreeAndTakeItBack) {
    auto info = open(30);
    TutorialScript::hooks().at("ENABLE_BATTLE_ITEM_FREE")(engine::Value::table());
    EXPECT_TRUE(info->is_fish_guide);
    TutorialScript::hooks().at("DISABLE_BATTLE_ITEM_FREE")(engine::Value::table());
    EXPECT_FALSE(info->is_fish_guide);
    LayerManager::getInstance().clear_layer();
    info->remove_from_parent();
}

// The upload the screen sends when it opens may answer after its start was accepted: the level is
// on its way by then, so the answer starts no cloud check, whose copy could otherwise replace the
// save and the level with the hub once the level runs, and asks for no ranking.
class LevelInfoLayerServerTest : public testenv::DialogRpcTest {
protected:
    void SetUp() override {
        DialogRpcTest::SetUp();
        BoardClasses::register_all();
        RemoteArchiveManager::getInstance().clear();  // the sign-in's check failed: not in step
    }
    void TearDown() override {
        RemoteArchiveManager::getInstance().clear();
        DialogRpcTest::TearDown();
    }
};

TEST_F(LevelInfoLayerServerTest, AnUploadAnsweringAfterTheStartChecksNoCloudCopy) {
    hold("chapter/updateChapter");
    answer("chapter/getfriendRanklist", R"({"errCode": 0, "result": []})");
    Player::getInstance().set_player_current_level(1);
    LevelInfoLayer* info = open(LevelInfoLayer::create());
    info->press_start();
    ASSERT_TRUE(info->starting());
    ASSERT_EQ(held_sessions().size(), 1u);
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": null})");
    settle();
    EXPECT_TRUE(calls_of("account/loadArchive").empty());
    EXPECT_TRUE(calls_of("chapter/getfriendRanklist").empty());
}

}  // namespace
