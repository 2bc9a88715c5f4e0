#include "UI/Layer/SectionLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/DialogLayer.h"
#include "UI/Layer/MapLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Widget/SectionLockWidget.h"
#include "core/DialogManager.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ProfileTest.h"
#include "support/ScreenBox.h"

namespace {

using engine::Director;

TEST(SectionLayerPercent, CentresAButtonAndIsZeroWhenNothingScrolls) {
    struct Case {
        double y, container, view, percent;
    } cases[] = {
        {3000, 4000, 1920, (1000 - 960) / 2080.0 * 100},  // near the top
        {960, 4000, 1920, 100},                            // centred at the very bottom
        {500, 1920, 1920, 0},                              // as tall as the view: no division by zero
        {500, 1000, 1920, 0},                              // shorter than the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        EXPECT_NEAR(SectionLayer::centre_percent(c.y, c.container, c.view), c.percent, 1e-9);
    }
}

class HubMapsTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        hub_ = ExternalScene::create();
        Director::instance().run_with_scene(hub_.get());
        step_frames(1);
    }
    engine::Ptr<ExternalScene> hub_;
};

TEST_F(HubMapsTest, ANewPlayerSeesTheFirstSectionOpenAndTheOthersPadlocked) {
    hub_->move_section_map();
    auto* world = dynamic_cast<SectionLayer*>(hub_->layer_vector().back().get());
    ASSERT_NE(world, nullptr);
    for (int section = 1; section <= SectionLayer::kSectionCount; ++section) {
        SCOPED_TRACE(section);
        engine::Widget* button = world->section_button(section);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->touch_enabled(), section == 1);
        engine::Node* lock = button->child_by_name("SectionLockWidget");
        EXPECT_EQ(lock != nullptr, section != 1);
        if (!lock) continue;
        // The padlock leaves the section's name readable, inside the button.
        const auto name = testenv::ScreenBox::of(button->find_descendant("text_name"));
        const auto padlock = testenv::ScreenBox::of(lock->find_descendant("image_lock"));
        EXPECT_FALSE(padlock.overlaps(name)) << "the padlock " << padlock << " covers the name " << name;
        EXPECT_TRUE(name.inside(testenv::ScreenBox::of(button))) << "the name " << name << " leaves its button";
    }
    auto* stars = dynamic_cast<engine::Text*>(world->section_button(1)->parent()->find_descendant("text_num"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->string(), "0/60");
}

TEST_F(HubMapsTest, ASectionButtonReplacesTheWorldMapByItsLevelMap) {
    hub_->move_section_map();
    step_frames(200);  // the scroll to the newest section ends
    hub_->move_map(1);
    ASSERT_EQ(hub_->layer_vector().size(), 1u);
    auto* map = dynamic_cast<MapLayer*>(hub_->layer_vector().back().get());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->placeholder(1)->touch_enabled()) << "the open level takes taps";
    EXPECT_FALSE(map->placeholder(2)->touch_enabled()) << "a locked level takes none";
    EXPECT_EQ(map->placeholder(21), nullptr) << "level 21 is on the next section's map";
    EXPECT_TRUE(map->marker()->visible());
    EXPECT_EQ(map->marker()->position(), map->placeholder(1)->position());

    Director::instance().event_dispatcher().back_key();
    step_frames(1);
    ASSERT_EQ(hub_->layer_vector().size(), 1u);
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KSectionTag) << "back from a level map shows the world map";
}

// The back key leaves a level map while a story dialog plays over it; the dialog plays on, and
// its end runs nothing of the map that is gone.
TEST_F(HubMapsTest, ADialogThatOutlastsItsMapRunsNothingOfItAtItsEnd) {
    DialogManager& dialogs = DialogManager::get_instance();
    dialogs.start();
    dialogs.clear_progress();
    hub_->move_section_map();
    step_frames(200);
    hub_->move_map(1);
    auto* map = dynamic_cast<MapLayer*>(hub_->layer_vector().back().get());
    ASSERT_NE(map, nullptr);
    int continued = 0;
    map->show_finish_dialog(1, [&continued] { ++continued; });
    ASSERT_NE(hub_->child_by_name("DialogLayer"), nullptr) << "level 1's end has a story dialog";

    Director::instance().event_dispatcher().back_key();
    step_frames(25);
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KSectionTag);
    for (int i = 0; i < 20; ++i) {
        auto* dialog = dynamic_cast<DialogLayer*>(hub_->child_by_name("DialogLayer"));
        if (!dialog) break;
        dialog->tap();
        step_frames(10);
    }
    step_frames(30);
    EXPECT_EQ(hub_->child_by_name("DialogLayer"), nullptr) << "the dialog played to its end";
    EXPECT_EQ(continued, 0);
    dialogs.clear_progress();
}

// The level information screen waits under the hub's mask; the back key can leave the level map
// during that wait, and the world map it shows must take touches again.
TEST_F(HubMapsTest, LeavingTheLevelMapWhileItsLevelInformationWaitsUnmasksTheHub) {
    hub_->move_section_map();
    step_frames(200);
    hub_->switch_to_level_info(1, 1);
    step_frames(2);
    ASSERT_NE(hub_->child_by_tag(ExternalScene::kMaskTag), nullptr) << "the level information waits under the mask";

    Director::instance().event_dispatcher().back_key();
    step_frames(150);  // past the wait, walk or not
    ASSERT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KSectionTag);
    EXPECT_EQ(hub_->child_by_tag(ExternalScene::kMaskTag), nullptr) << "the mask outlived its map";
    EXPECT_EQ(LayerManager::getInstance().size(), 0u) << "no level information screen opens over the world map";
}

}  // namespace
