/*
 * Drives the role screen and the dialogs reached from it: level-ups, the skin carousel, the
 * roster, the unlock dialogs, the skill sheet and the announcements of a new role or skin. Tests
 * set levels, money and unlocks on the player, open the screen, tap its widgets and compare the
 * player's data with the texts shown. The layer stack tells which dialog a tap has opened. The
 * last test follows a chain of several layers, from an open level screen through a role's card to
 * another level screen that inherits the first one's close callback.
 */
#include "UI/Layer/RoleInfoLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/GetRoleLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/GetSkinLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/SkillInfoLayer.h"
#include "UI/Layer/UnlockRoleLayer.h"
#include "UI/Layer/UnlockSkinLayer.h"
#include "GameEx/Components/BoardClasses.h"
#include "core/LayerManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/Contrast.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

// Common start of the info panel's widget paths; it ends with a slash, so a widget's name can
// follow directly.
const std::string kInfo = "node/image_dia/panel_role_info/";

class RoleInfoLayerTest : public testenv::RewardScreenTest {
protected:
    // Pushes the screen and runs the opening animation, after which taps are accepted. Money and
    // levels are set before this is called, so the first texts already show them.
    engine::Ptr<RoleInfoLayer> open() {
        auto r = RoleInfoLayer::create();
        LayerManager::getInstance().add_layer_to_scene(r.get());
        step_frames(30);
        return r;
    }
    std::string info(RoleInfoLayer* r, const std::string& path) { return text_of(r->widget(kInfo + path), ""); }
    static std::string text(ModalLayer* l, const std::string& path) {
        auto* t = dynamic_cast<engine::Text*>(l->widget(path));
        return t ? t->string() : "<none>";
    }
    std::string top() { return LayerManager::getInstance().get_top_layer_name().value_or(""); }
    // Writes the level straight into the player's record, without paying for it or sending any
    // event.
    void level(const std::string& role, int l) { p.get_player_role_info_by_id(role).set("role_level", l); }
};

TEST_F(RoleInfoLayerTest, ANewPlayerSeesTheHeroAtLevelOne) {
    auto r = open();
    EXPECT_EQ(r->cur_role_id(), "role_101");
    EXPECT_EQ(r->cur_skin_id(), "skin_101");
    EXPECT_EQ(r->roster()->item_count(), 5u);
    // Entry 3 carries the number 3, so the names count from 0 as the list's indexes do.
    EXPECT_EQ(r->roster()->item(3)->name(), "button_role_3");
    EXPECT_EQ(text(r.get(), kInfo + "text_role_level"), "LV.1");
    EXPECT_EQ(text(r.get(), kInfo + "atk/text_num"), "110");
    EXPECT_EQ(text(r.get(), kInfo + "score_bonus/text_num"), "10%");
    EXPECT_EQ(text(r.get(), kInfo + "gold_bonus/text_num"), "11%");
    EXPECT_EQ(text(r.get(), kInfo + "image_price/text_gold"), "500");
    EXPECT_EQ(text(r.get(), kInfo + "image_price/text_jewel"), "0");
    // The space inside "text_des _num" is part of the node's name in the layout; without it the
    // lookup finds nothing.
    for (const char* gain : {"text_atk_num", "text_des _num"})
        EXPECT_EQ(text(r.get(), kInfo + "panel_bonus_num/" + gain), "+0") << gain;
    EXPECT_EQ(r->carousel()->item_count(), 7u) << "five skins and two spacers";
}

// The chosen role's white name, and the others' teal ones, read on their roster frames while no
// art ships; choosing another role moves the chosen look with it.
TEST_F(RoleInfoLayerTest, EachRosterNameReadsOnItsFrame) {
    // Must come before the tap on this role: tapping a locked one opens its unlock dialog and
    // leaves the choice as it was.
    p.set_player_role_unlock("role_201");
    auto r = open();
    for (const char* chosen : {"role_101", "role_201"}) {
        // The first role is already chosen when the screen opens, so only the second pass taps.
        if (r->cur_role_id() != chosen) tap(r->roster()->item(1));
        step_frames(30);
        ASSERT_EQ(r->cur_role_id(), chosen);
        // Only the two unlocked entries are compared. The passes swap which one is chosen, so each
        // name is measured in both its colours.
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << chosen << ", entry " << i);
            auto* entry = dynamic_cast<engine::Widget*>(r->roster()->item(i));
            auto* name = dynamic_cast<engine::Text*>(entry->find_descendant("text_name"));
            ASSERT_TRUE(entry && name);
            EXPECT_GE(testenv::contrast(name->color(), entry->color()), 3.0);
        }
    }
}

TEST_F(RoleInfoLayerTest, TheLevelUpChargesItsRowAndStopsAtTheTop) {
    // The gold price in these rows is 500 times the current level: 9 costs 4500 and 19 costs 9500.
    // Jewels are asked from the row for level 10 on. des is the gain shown after the press, and
    // full_after marks the step from 19 to 20, the top level.
    struct Case { int level; int gold; int jewel; const char* des; bool full_after; };
    for (const Case& c : {Case{1, 500, 0, "+0", false}, Case{9, 4500, 0, "+1", false}, Case{10, 5000, 15, "+0", false},
                          Case{19, 9500, 150, "+1", true}}) {
        level("role_101", c.level);
        p.set_player_gold(c.gold);
        // The player gets exactly the gold needed and 7 jewels too many, so the balances of 0 and
        // 7 afterwards show that each price was taken once and in full.
        p.init_player_jewel(c.jewel + 7);
        auto r = open();
        // Drops what setting up and opening the screen recorded, so the events counted below come
        // from the level-up.
        clear_records();
        tap(r->widget(kInfo + "button_upgrade"));
        step_frames(5);
        EXPECT_EQ(p.get_player_role_info_by_id("role_101").get("role_level").to_int(), c.level + 1) << c.level;
        EXPECT_EQ(p.get_player_gold(), 0) << c.level;
        EXPECT_EQ(p.get_player_jewel(), 7) << c.level;
        EXPECT_EQ(text(r.get(), kInfo + "panel_bonus_num/text_des _num"), c.des) << c.level;
        // Only checked to be above zero: the player is kept from pass to pass, so the count of
        // task_11 grows with every level-up. An absent count is read as 0.
        EXPECT_EQ(p.get_player_daily_task_finish_count_by_id("task_11").value_or(0) > 0, true);
        EXPECT_EQ(events("achv_event") > 0, c.full_after) << c.level;
        EXPECT_EQ(r->widget(kInfo + "image_level_full")->visible(), c.full_after) << c.level;
        EXPECT_EQ(r->widget(kInfo + "button_upgrade")->visible(), !c.full_after) << c.level;
        r->close_self();
        step_frames(40);
    }
}

TEST_F(RoleInfoLayerTest, ShortOfGoldNothingChangesAndTheToastShows) {
    // One coin short of the 500 that the first level-up costs.
    p.set_player_gold(499);
    auto r = open();
    tap(r->widget(kInfo + "button_upgrade"));
    step_frames(5);
    EXPECT_EQ(p.get_player_role_info_by_id("role_101").get("role_level").to_int(), 1);
    EXPECT_EQ(p.get_player_gold(), 499);
    EXPECT_EQ(top(), "WarningLayer");
}

TEST_F(RoleInfoLayerTest, TheSelectedSkinsMarkerShowsWholeUnderTheCarouselAboveTheRoster) {
    using testenv::ScreenBox;
    // With a second skin unlocked the arrow has somewhere to go, so the two passes measure the
    // markers of two different skins.
    p.set_player_skin_info_unlock("skin_104");
    auto r = open();
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(r->cur_skin_id());
        int shown = 0;
        for (engine::Node* marker : r->markers()) {
            if (!marker->visible()) continue;
            ++shown;
            const ScreenBox box = ScreenBox::of(marker);
            // The area to which the carousel's surroundings cut the drawing; a marker that leaves
            // it would be only partly visible.
            const auto clip = ScreenBox::clip_of(r->carousel());
            ASSERT_TRUE(clip);
            EXPECT_TRUE(box.inside(*clip)) << "the marker " << box << " is clipped by " << *clip;
            // Screen heights grow upwards, so the marker's top must not rise above the carousel's
            // bottom edge, give or take half a unit.
            EXPECT_LE(box.top, ScreenBox::of(r->carousel()).bottom + 0.5) << "the marker stands under the carousel";
            for (std::size_t i = 0; i < r->roster()->item_count(); ++i)
                EXPECT_FALSE(box.overlaps(ScreenBox::of(r->roster()->item(i)))) << "the marker covers roster entry " << i;
        }
        // Hidden markers were skipped above, so this makes sure that one was measured and that no
        // second skin is marked as well.
        EXPECT_EQ(shown, 1);
        tap(r->widget("node/image_dia/panel_skin/button_right"));
        step_frames(20);
    }
}

TEST_F(RoleInfoLayerTest, TheDialogStandsOnScreenUnderTheCurrencyBar) {
    using testenv::ScreenBox;
    auto r = open();
    const ScreenBox dialog = ScreenBox::of(r->widget("node/image_dia"));
    const engine::Size screen = engine::Director::instance().visible_size();
    EXPECT_TRUE(dialog.inside({0, 0, screen.width, screen.height})) << dialog;
    for (const char* group : {"gold", "jewel"}) {
        const engine::Node* bar = r->find_descendant(group);
        ASSERT_NE(bar, nullptr) << group;
        EXPECT_FALSE(dialog.overlaps(ScreenBox::of(bar))) << "the dialog " << dialog << " runs under the " << group << " bar";
    }
}

TEST_F(RoleInfoLayerTest, TheArrowsSkipLockedSkinsAndAPickIsSavedAtOnce) {
    auto r = open();
    tap(r->widget("node/image_dia/panel_skin/button_right"));
    step_frames(20);
    // With a single unlocked skin the search for the next one comes round to where it started.
    EXPECT_EQ(r->cur_skin_id(), "skin_101") << "the only unlocked skin stays";
    // Unlocked while the screen is open, so the arrows must look at the locks at each press and
    // not at a list made on opening.
    p.set_player_skin_info_unlock("skin_104");
    ASSERT_TRUE(p.get_player_skin_info_by_id("skin_104").get("is_unlock").truthy());
    tap(r->widget("node/image_dia/panel_skin/button_right"));
    step_frames(20);
    EXPECT_EQ(r->cur_skin_id(), "skin_104");
    EXPECT_EQ(p.get_player_cur_skin_id(), "skin_104");
    // The pick is stored twice: as the player's current skin and in the role's own record.
    EXPECT_EQ(p.get_player_role_info_by_id("role_101").get("skin_id").to_string(), "skin_104");
    tap(r->widget("node/image_dia/panel_skin/button_right"));
    step_frames(20);
    EXPECT_EQ(r->cur_skin_id(), "skin_101") << "past the last unlocked one it wraps";
    // To the left of the first unlocked skin it wraps the other way, to the last one, skin_104.
    tap(r->widget("node/image_dia/panel_skin/button_left"));
    step_frames(20);
    EXPECT_EQ(r->cur_skin_id(), "skin_104");
}

TEST_F(RoleInfoLayerTest, LockedRolesAndSkinsOpenTheirUnlockDialogs) {
    auto r = open();
    tap(r->roster()->item(1));
    step_frames(5);
    ASSERT_EQ(top(), "UnlockRoleLayer");
    auto* dialog = dynamic_cast<UnlockRoleLayer*>(LayerManager::getInstance().get_top_layer());
    for (int i = 1; i <= 3; ++i) {
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the text begins with "No.". A card not yet won shows its number and keeps its picture
        // hidden.
        EXPECT_EQ(text(dialog, "panel_book/card_" + std::to_string(i) + "/text_num").rfind("No.", 0), 0u);
        EXPECT_FALSE(dialog->widget("panel_book/card_" + std::to_string(i) + "/image_role")->visible());
    }
    // Tapping a locked role opens the dialog but must not change the current role.
    EXPECT_EQ(p.get_player_cur_role_id(), "role_101");
    dialog->close_self();
    // Two of the carousel's seven items are spacers, so an index here is not a skin's number; this
    // one holds a locked skin.
    tap(r->carousel()->item(2)->find_descendant("image_skin"));
    step_frames(5);
    EXPECT_EQ(top(), "UnlockSkinLayer");
    EXPECT_EQ(r->cur_skin_id(), "skin_101");
}

TEST_F(RoleInfoLayerTest, TheSkillSheetListsTheFourImprovements) {
    auto r = open();
    tap(r->widget(kInfo + "skill"));
    step_frames(30);
    auto* sheet = dynamic_cast<SkillInfoLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(text(sheet, "node/image_dia/level_5/text_1"), "");
    EXPECT_NE(text(sheet, "node/image_dia/level_20/text_1"), "");
    back_key();
    step_frames(60);
    // This screen is registered under a name of its own, unlike the dialogs above, which go by
    // their class names.
    EXPECT_EQ(top(), "role_info_layer");
}

TEST_F(RoleInfoLayerTest, TheNewRoleAnnouncementSwitchesToTheRoleAndOpensTheRoleScreen) {
    // The role's skin is unlocked along with it, because switching to the role also puts this skin
    // on.
    p.set_player_skin_info_unlock("skin_201");
    p.set_player_role_unlock("role_201");
    auto a = GetRoleLayer::create();
    a->set_cur_role("role_201");
    LayerManager::getInstance().add_layer_to_scene(a.get());
    EXPECT_EQ(text(a.get(), "node/image_dia/panel_info/image_atk/text_num"), "+205");
    EXPECT_EQ(text(a.get(), "node/image_dia/panel_info/image_gold_bonus/text_num"), "+14%");
    EXPECT_EQ(text(a.get(), "node/image_dia/panel_info/image_score_bonus/text_num"), "+16%");
    // No frame has been stepped since the layer was added, so this press falls into the opening
    // animation and must be ignored; the same press works 32 frames later.
    tap(a->widget("node/image_dia/button_role"));
    step_frames(2);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_101") << "presses during the opening do nothing";
    step_frames(30);
    tap(a->widget("node/image_dia/button_role"));
    step_frames(40);
    EXPECT_EQ(p.get_player_cur_role_id(), "role_201");
    EXPECT_EQ(p.get_player_cur_skin_id(), "skin_201");
    EXPECT_EQ(top(), "role_info_layer");
}

// The announcement is opened twice for the same skin. Closing it leaves skin_101 on, and only the
// use button changes both the current skin and the one in the role's record.
TEST_F(RoleInfoLayerTest, TheNewSkinAnnouncementPutsTheSkinOnOnlyWhenAsked) {
    p.set_player_skin_info_unlock("skin_102");
    auto closed = GetSkinLayer::create();
    closed->set_cur_skin("skin_102");
    LayerManager::getInstance().add_layer_to_scene(closed.get());
    step_frames(30);
    tap(closed->widget("node/image_dia/panel_info/button_close"));
    step_frames(40);
    EXPECT_EQ(p.get_player_cur_skin_id(), "skin_101");
    auto use = GetSkinLayer::create();
    use->set_cur_skin("skin_102");
    LayerManager::getInstance().add_layer_to_scene(use.get());
    step_frames(30);
    tap(use->widget("node/image_dia/button_use"));
    step_frames(40);
    EXPECT_EQ(p.get_player_cur_skin_id(), "skin_102");
    EXPECT_EQ(p.get_player_role_info_by_id("role_101").get("skin_id").to_string(), "skin_102");
}

// Over a level map the skin button of a level's screen leads here; a card's "出发" puts the card's
// level screen in place of that one, which leaves without running the close callback it hands on.
TEST_F(RoleInfoLayerTest, ACardsLevelReplacesTheOpenLevelScreenWhichHandsOnItsCloseCallback) {
    BoardClasses::register_all();
    // The card leads to this level, which has to be enabled for the bubble's button to go there.
    p.get_player_mission_info_by_id("mission_085").set("is_enable", true);  // the first card's level
    engine::KeyValueStore::instance().set_bool("is_section_layer", false);
    p.set_player_current_level(3);
    auto old = LevelInfoLayer::create();
    int closes = 0;
    // Counts runs of the callback: it must stay at 0 while the old screen is replaced and become 1
    // when the new one closes.
    old->set_close_callback([&closes] { ++closes; });
    LayerManager::getInstance().add_layer_to_scene(old.get());
    step_frames(60);
    auto r = open();
    tap(r->roster()->item(1));
    step_frames(5);
    auto* dialog = dynamic_cast<UnlockRoleLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_TRUE(dialog);
    tap(dialog->widget("panel_book/card_1"));
    step_frames(5);
    auto* bubble = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_TRUE(bubble);
    // The bubble over the card offers the way to its level; this button takes it.
    tap(bubble->get_button()->getImage());
    step_frames(60);
    const std::vector<engine::Node*> layers = LayerManager::getInstance().layers();
    // The role screen, the unlock dialog, the bubble and the old level screen have all given up
    // their entries, and only the new level screen is left.
    ASSERT_EQ(layers.size(), 1u);
    auto* info = dynamic_cast<LevelInfoLayer*>(layers[0]);
    ASSERT_TRUE(info);
    // old still holds the first screen, so its address cannot have been used again and the
    // comparison tells two living objects apart.
    EXPECT_NE(info, old.get());
    EXPECT_EQ(info->level(), 85);
    EXPECT_FALSE(old->parent()) << "the old level screen has left";
    // The old screen is gone by now, yet its callback has not run: it was handed on instead.
    EXPECT_EQ(closes, 0);
    back_key();
    step_frames(60);
    EXPECT_EQ(closes, 1) << "the card's level screen runs the callback it was handed";
    EXPECT_TRUE(LayerManager::getInstance().layers().empty());
}

}  // namespace
