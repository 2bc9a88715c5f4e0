#include "UI/Layer/SectionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameEx/Resources/Tutorial/TutorialScript.h"
#include "UI/Layer/DialogLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/MapLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Widget/SectionLockWidget.h"
#include "core/DialogManager.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/Section_Data.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/Contrast.h"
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
    // Wins the first n levels with three stars; winning level 20 opens section 2 with its unlock to come.
    static void pass_levels_to(int n) {
        pass_levels(n);
        Player::getInstance().set_player_current_level(n);
    }
    static bool unlock_pending(int section) {
        return Player::getInstance().get_player_section_info_by_id(section)["is_animation"].truthy();
    }
    // Taps the story dialog playing on the hub once; false when none plays.
    bool tap_dialog() {
        auto* dialog = dynamic_cast<DialogLayer*>(hub_->child_by_name("DialogLayer"));
        if (!dialog) return false;
        dialog->tap();
        step_frames(10);
        return true;
    }
    static bool level_info_open() { return dynamic_cast<LevelInfoLayer*>(LayerManager::getInstance().get_top_layer()) != nullptr; }
    // The maps of the stack, bottom first: "world" or the section of a level map ("1 world").
    std::string stack() const {
        std::string out;
        for (const auto& m : hub_->layer_vector()) {
            std::string kind = "world";
            if (auto* level_map = dynamic_cast<MapLayer*>(m.get())) {
                kind = "?";
                for (int section = 1; section <= SectionLayer::kSectionCount; ++section)
                    if (level_map->placeholder(Mission_Data::getInstance().get_mission_level(1, section))) kind = std::to_string(section);
            }
            out += (out.empty() ? "" : " ") + kind;
        }
        return out;
    }
    MapLayer* open_section(int section) {
        hub_->move_map(section);
        step_frames(1);
        return dynamic_cast<MapLayer*>(hub_->layer_vector().back().get());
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

// A section with every star won writes its count in yellow on the full board: while no art
// ships, that board's stand-in is dark enough for the yellow to read.
TEST_F(HubMapsTest, AFullSectionsYellowCountReadsOnItsFullBoard) {
    pass_levels_to(20);
    hub_->move_section_map();
    auto* world = dynamic_cast<SectionLayer*>(hub_->layer_vector().back().get());
    ASSERT_NE(world, nullptr);
    step_frames(45);  // the full board's picture comes 0.5 s after the count
    auto* board = dynamic_cast<engine::ImageView*>(world->section_button(1)->parent()->find_descendant("image_board_1"));
    ASSERT_NE(board, nullptr);
    auto* stars = dynamic_cast<engine::Text*>(board->find_descendant("text_num"));
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(stars->string(), "60/60");
    ASSERT_EQ(stars->color(), (engine::Color3{255, 255, 0}));
    EXPECT_GE(testenv::contrast(stars->color(), board->color()), 3.0);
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

// Winning the last level of a section and going on: the finished section's map, its end story,
// the world map's scroll and the new section's unlock, then the new section's map with its first
// level's information. The unlock plays once and two back steps leave the app.
TEST_F(HubMapsTest, ASectionJustOpenedIsEnteredThroughItsUnlockOnceAndLeftInTwoBackSteps) {
    struct Case {
        const char* name;
        bool story;  // level 20's end story still to play
    } cases[] = {{"with the end story", true}, {"story already seen", false}};
    DialogManager& dialogs = DialogManager::get_instance();
    dialogs.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameKernel::getInstance().clear_player_data();
        dialogs.clear_progress();
        pass_levels_to(20);
        ASSERT_TRUE(unlock_pending(2));
        if (!c.story) {
            // Seen before: it plays out once on the hub running now.
            dialogs.handle("LEVEL_FINISH", engine::Value::record({{"constraint", 20}, {"show", true}}));
            ASSERT_NE(hub_->child_by_name("DialogLayer"), nullptr);
            for (int i = 0; i < 40 && tap_dialog(); ++i) {
            }
            ASSERT_EQ(hub_->child_by_name("DialogLayer"), nullptr);
        }
        hub_ = ExternalScene::create();
        Director::instance().run_with_scene(hub_.get());
        hub_->move_and_enter_section_map(2, 21);
        ASSERT_EQ(hub_->layer_vector().size(), 1u);
        auto* finished = dynamic_cast<MapLayer*>(hub_->layer_vector().back().get());
        ASSERT_NE(finished, nullptr);
        EXPECT_NE(finished->placeholder(20), nullptr) << "the finished section's map comes first";
        step_frames(50);
        EXPECT_EQ(hub_->child_by_name("DialogLayer"), nullptr) << "the story waits a second";
        EXPECT_EQ(hub_->layer_vector().size(), 1u);

        if (c.story) {
            ASSERT_TRUE(step_until([&] { return hub_->child_by_name("DialogLayer") != nullptr; }, 30));
            step_frames(300);
            EXPECT_EQ(hub_->layer_vector().size(), 1u) << "the world map came before the story ended";
            for (int i = 0; i < 40 && tap_dialog(); ++i) {
            }
            ASSERT_EQ(hub_->child_by_name("DialogLayer"), nullptr);
        }
        ASSERT_TRUE(step_until([&] { return hub_->layer_vector().size() == 2u; }, 30));
        auto* world = dynamic_cast<SectionLayer*>(hub_->layer_vector().back().get());
        ASSERT_NE(world, nullptr) << "the world map goes over the finished section's map";
        EXPECT_FALSE(unlock_pending(2)) << "the unlock is shown once";
        ASSERT_NE(world->section_button(2)->child_by_name("SectionLockWidget"), nullptr) << "the padlock is there to open";

        int opened = 0;
        for (int frame = 0; frame < 900 && opened == 0; ++frame) {
            if (!tap_dialog()) step_frames(1);  // level 21 has a start story
            opened += level_info_open();
        }
        ASSERT_EQ(opened, 1) << "level 21's information did not open";
        EXPECT_EQ(stack(), "1 2") << "the new section's map over the finished one";
        EXPECT_EQ(Player::getInstance().get_player_current_section(), 2);
        EXPECT_EQ(Player::getInstance().get_player_current_level(), 21);
        step_frames(300);
        int infos = 0;
        for (engine::Node* layer : LayerManager::getInstance().layers()) infos += dynamic_cast<LevelInfoLayer*>(layer) != nullptr;
        EXPECT_EQ(infos, 1) << "level 21's information opened twice";

        // The back key closes the dialogs first (the day's sign-in board opens by itself).
        for (int i = 0; i < 5 && LayerManager::getInstance().size() > 0; ++i) {
            Director::instance().event_dispatcher().back_key();
            step_frames(60);
        }
        ASSERT_EQ(LayerManager::getInstance().size(), 0u);
        EXPECT_EQ(stack(), "1 2");
        const auto exits = [this] {
            return std::count_if(log_lines().begin(), log_lines().end(), [](const std::string& l) { return l.find("game_exit") != std::string::npos; });
        };
        const auto before = exits();
        Director::instance().event_dispatcher().back_key();
        step_frames(1);
        EXPECT_EQ(stack(), "1 world");
        auto* again = dynamic_cast<SectionLayer*>(hub_->layer_vector().back().get());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->section_button(2)->child_by_name("SectionLockWidget"), nullptr) << "the unlock played again";
        EXPECT_TRUE(again->section_button(2)->touch_enabled());
        EXPECT_EQ(exits(), before) << "the first back step quit";
        Director::instance().event_dispatcher().back_key();
        step_frames(1);
        EXPECT_EQ(exits(), before + 1) << "the second back step quits";
    }
    dialogs.clear_progress();
}

// The back key in the second before the finished section's end story takes that map away: the
// world map it shows plays the unlock by itself and nothing of the sequence follows.
TEST_F(HubMapsTest, TheBackKeyBeforeTheEndStoryLeavesTheUnlockToTheWorldMap) {
    pass_levels_to(20);
    hub_->move_and_enter_section_map(2, 21);
    step_frames(10);
    Director::instance().event_dispatcher().back_key();
    step_frames(1);
    ASSERT_EQ(stack(), "world");
    EXPECT_FALSE(unlock_pending(2)) << "the world map shown took the unlock";
    step_frames(600);
    EXPECT_EQ(stack(), "world");
    EXPECT_EQ(LayerManager::getInstance().size(), 0u) << "the sequence went on without its map";
}

// The win screen's next and the tutorial's way back to the map after the last level of section 1:
// a pending unlock starts the sequence on section 1's map; without it section 2's map opens, with
// level 21's information for the next button and without it for the tutorial.
TEST_F(HubMapsTest, TheNextButtonAndTheTutorialsRedirectPickTheWayIntoTheNextSection) {
    struct Case {
        const char* name;
        bool tutorial, pending;
        const char* first_stack;  // as the hub starts running
        bool level_info;          // level 21's information opens
        const char* last_stack;
    } cases[] = {
        {"next, unlock pending", false, true, "1", true, "1 2"},
        {"next, unlock seen", false, false, "2", true, "2"},
        {"tutorial, unlock pending", true, true, "1", true, "1 2"},
        {"tutorial, unlock seen", true, false, "2", false, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameKernel::getInstance().clear_player_data();
        pass_levels_to(20);
        if (!c.pending) Player::getInstance().set_player_section_is_animation(2, false);
        if (c.tutorial) TutorialScript::hooks().at("REDIRECT_TO_MAP")(engine::Value());
        else SceneNavigator::instance().show_hub(true);
        ASSERT_TRUE(step_until([] {
            engine::TextureCache::instance().finish_reads();
            return dynamic_cast<ExternalScene*>(Director::instance().running_scene()) != nullptr;
        }));
        hub_ = engine::Ptr<ExternalScene>(dynamic_cast<ExternalScene*>(Director::instance().running_scene()));
        EXPECT_EQ(stack(), c.first_stack);
        const bool opened = step_until([] { return level_info_open(); }, 900);
        EXPECT_EQ(opened, c.level_info);
        if (c.level_info) {
            EXPECT_EQ(Player::getInstance().get_player_current_level(), 21);
        }
        EXPECT_EQ(stack(), c.last_stack);
        LayerManager::getInstance().clear_layer();
    }
}

// Every section's map carries the particles and animations of its row of the decoration table:
// the particles scroll with the map, the animations loop in the map's picture.
TEST_F(HubMapsTest, EachSectionShowsItsDecorationFromTheTable) {
    const engine::Value& rows = GameKernel::getInstance().get_map_effect_config();
    int particles = 0, spines = 0;
    for (const engine::Value& row : rows.as_table().sequence()) {
        const int section = row["section_id"].to_int();
        SCOPED_TRACE(section);
        MapLayer* map = open_section(section);
        ASSERT_NE(map, nullptr);
        engine::Node* picture = map->find_descendant("panel_map");
        ASSERT_NE(picture, nullptr);
        engine::Node* inner = picture->parent();
        row["particle"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto* particle = dynamic_cast<engine::ParticleSystemNode*>(inner->child_by_name(key.to_string()));
            ASSERT_NE(particle, nullptr) << key.to_string();
            EXPECT_EQ(particle->position_type(), engine::ParticleSystemNode::PositionType::Grouped);
            EXPECT_FALSE(particle->auto_remove_on_finish());
            EXPECT_EQ(particle->position().x, at["x"].to_number());
            EXPECT_EQ(particle->position().y, at["y"].to_number());
            ++particles;
        });
        row["spine"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto* spine = dynamic_cast<engine::SkeletonNode*>(picture->child_by_name(key.to_string()));
            ASSERT_NE(spine, nullptr) << key.to_string();
            EXPECT_EQ(spine->current_animation(0), at["name"].to_string());
            EXPECT_TRUE(spine->is_looping(0));
            ++spines;
        });
        if (section == 3) {
            EXPECT_EQ(picture->child_by_name("image_3")->local_z_order(), 3) << "the river lies over the animals";
        }
    }
    EXPECT_EQ(particles, 3);
    EXPECT_EQ(spines, 8);
}

// The marker waits on the level before the one just opened and walks from there; with the walk
// already shown it stands on the open level; the section's first level walks on the spot.
TEST_F(HubMapsTest, TheMarkerWalksFromTheLevelBeforeTheOpenOne) {
    struct Case {
        int passed;
        bool walk_shown;
        int starts_on;
    } cases[] = {{0, false, 1}, {5, false, 5}, {5, true, 6}, {20, false, 20}};  // each passes on from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passed << (c.walk_shown ? " walk shown" : " walk pending"));
        pass_levels(c.passed, 3, c.walk_shown);
        MapLayer* map = open_section(1);
        ASSERT_NE(map, nullptr);
        if (c.passed == 20) {
            EXPECT_EQ(map->marker()->position(), map->placeholder(20)->position()) << "the last level of the section";
            continue;
        }
        EXPECT_EQ(map->marker()->position(), map->placeholder(c.starts_on)->position());
        step_frames(150);  // the walk's 0.1 s and 1.5 s
        EXPECT_EQ(map->marker()->position(), map->placeholder(c.passed + 1)->position());
    }
}

// The open level's beating button shows its number so that it reads on the button.
TEST_F(HubMapsTest, TheOpenLevelsNumberReadsOnItsButton) {
    pass_levels(4, 3, true);
    MapLayer* map = open_section(1);
    ASSERT_NE(map, nullptr);
    engine::Node* animated = map->placeholder(5)->parent()->child_by_tag(MapLayer::kAnimatedButtonTag);
    ASSERT_NE(animated, nullptr);
    auto* button = dynamic_cast<engine::Widget*>(animated->find_descendant("image_stage_button"));
    auto* number = dynamic_cast<engine::Text*>(animated->find_descendant("text_1"));
    ASSERT_TRUE(button && number);
    EXPECT_EQ(number->string(), "5");
    EXPECT_GE(testenv::contrast(number->color(), button->color()), 3.0);
}

// The open level's beating button wears its section's button picture, each section its own.
TEST_F(HubMapsTest, TheOpenLevelsButtonWearsItsSectionsPicture) {
    struct Case {
        int section, open_level;
    };
    for (const Case c : {Case{1, 5}, Case{2, 23}}) {
        SCOPED_TRACE(c.section);
        pass_levels(c.open_level - 1, 3, true);
        MapLayer* map = open_section(c.section);
        ASSERT_NE(map, nullptr);
        engine::Node* animated = map->placeholder(c.open_level)->parent()->child_by_tag(MapLayer::kAnimatedButtonTag);
        ASSERT_NE(animated, nullptr);
        auto* button = dynamic_cast<engine::ImageView*>(animated->find_descendant("image_stage_button"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->renderer()->file(), Section_Data::getInstance().get_section_info_by_id(c.section)["button_stage_res"].as_string());
        EXPECT_EQ(button->content_size(), engine::Size(190, 190)) << "the layout's size is kept";
    }
}

}  // namespace
