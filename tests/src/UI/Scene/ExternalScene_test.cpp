/*
 * Checks the game's hub scene: how it stacks maps, what the back key acts on, how its mask comes
 * and goes, and whether dialogs clean up after themselves. The fixture signs a player in and runs
 * the hub as the Director's scene. Back presses go through the event dispatcher, and a dialog held
 * by the LayerManager takes them before the hub's own layers do. The maps the tests push are bare
 * nodes with a tag, which is what the hub tells them apart by. The last test starts the game
 * services on their own.
 */
#include "UI/Scene/ExternalScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "UI/Layer/AboutLayer.h"
#include "UI/Layer/BagLayer.h"
#include "UI/Layer/FriendLayer.h"
#include "UI/Layer/MailLayer.h"
#include "UI/Layer/MissionLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/SettingLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/SignBoardLayer.h"
#include "UI/Layer/WeeklyChallengeLayer.h"
#include "core/GameInit.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/ProfileTest.h"

namespace {

using engine::Director;

// The hub of a signed-in player.
class ExternalSceneTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        hub_ = ExternalScene::create();
        Director::instance().run_with_scene(hub_.get());
        step_frames(1);
    }
    static engine::Ptr<engine::Node> map(int tag) {
        auto m = engine::Node::create();
        m->set_tag(tag);
        return m;
    }
    void back() {
        Director::instance().event_dispatcher().back_key();
        step_frames(1);
    }
    engine::Ptr<ExternalScene> hub_;
};

TEST_F(ExternalSceneTest, TheBackKeyClosesTheDialogFirstThenLeavesTheLevelMapThenQuits) {
    auto world = map(ExternalScene::KSectionTag), level = map(ExternalScene::KMapTag);
    hub_->push_map(world.get());
    hub_->push_map(level.get());
    LayerManager::getInstance().add_layer_to_scene(AboutLayer::create().get());
    ASSERT_EQ(LayerManager::getInstance().size(), 1u);

    back();
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
    EXPECT_EQ(hub_->layer_vector().size(), 2u) << "the dialog's back key reached the map stack";

    // The level map gives way to a newly made world map, so the stack stays at two: one entry out,
    // one in.
    back();
    ASSERT_EQ(hub_->layer_vector().size(), 2u) << "a new world map over the one below";
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KSectionTag);
    EXPECT_EQ(level->parent(), nullptr);
    EXPECT_FALSE(logged("game_exit"));

    back();
    EXPECT_TRUE(logged("game_exit")) << "a world map on top asks the app to quit";
    EXPECT_EQ(hub_->layer_vector().size(), 2u);
}

// On the way back from a weekly run the hub opens over the world map without a stack entry;
// back closes it (after any dialog over it) instead of quitting from under it.
TEST_F(ExternalSceneTest, TheBackKeyClosesTheWeeklyHubShownAfterARunBeforeItQuits) {
    auto world = map(ExternalScene::KSectionTag);
    hub_->push_map(world.get());
    hub_->add_WeeklyChallengeLayer();
    auto* weekly = hub_->child_by_name("WeeklyChallengeLayer");
    ASSERT_NE(weekly, nullptr);
    LayerManager::getInstance().add_layer_to_scene(AboutLayer::create().get());

    back();
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
    EXPECT_EQ(weekly->parent(), hub_.get()) << "the dialog over the weekly hub closes first";

    back();
    // Looked up again by name, since weekly may point to a destroyed node once the layer has
    // closed.
    EXPECT_EQ(hub_->child_by_name("WeeklyChallengeLayer"), nullptr);
    EXPECT_FALSE(logged("game_exit")) << "back on the weekly hub quit the app";
    EXPECT_EQ(hub_->layer_vector().size(), 1u);

    back();
    EXPECT_TRUE(logged("game_exit"));
}

TEST_F(ExternalSceneTest, EntryOperationsDropAWorldMapButNeverALevelMap) {
    auto world = map(ExternalScene::KSectionTag), level = map(ExternalScene::KMapTag);
    hub_->push_map(level.get());
    // With a level map on top this call does nothing.
    hub_->drop_section_map();
    EXPECT_EQ(hub_->layer_vector().size(), 1u);
    hub_->push_map(world.get());
    // Level map below, world map on top: add_map drops the world map and pushes the new one, 2 - 1
    // + 1 = 2. The same call over a level map just adds, giving 3.
    hub_->add_map(3);
    ASSERT_EQ(hub_->layer_vector().size(), 2u) << "the world map gave way to the section's level map";
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KMapTag);
    // The Ptr held by the test keeps the dropped map alive, so its parent can still be read.
    EXPECT_EQ(world->parent(), nullptr);
    hub_->add_map(3);
    EXPECT_EQ(hub_->layer_vector().size(), 3u) << "a level map on top stays under the new one";
}

TEST_F(ExternalSceneTest, TheHubMaskComesOnceAndGoes) {
    hub_->add_mask_layer();
    hub_->add_mask_layer();
    int masks = 0;
    for (const auto& child : hub_->children()) masks += child->tag() == ExternalScene::kMaskTag;
    EXPECT_EQ(masks, 1);
    hub_->remove_mask_layer();
    EXPECT_EQ(hub_->child_by_tag(ExternalScene::kMaskTag), nullptr);
}

// Counts the node itself and everything below it, by recursion; a node without children gives 1.
std::size_t node_count(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.children()) n += node_count(*child);
    return n;
}

// A long session opens and closes the hub's dialogs again and again: after the first close (which
// may make the profile's services once) nothing may pile up.
TEST_F(ExternalSceneTest, EveryDialogOpenedAndClosedTenTimesLeavesNothingBehind) {
    using Census = std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>;
    // Takes the four totals that a dialog could leave raised: nodes under the hub, event
    // listeners, scheduler entries and RPC sessions. Comparing two tuples compares all four at
    // once.
    const auto census = [&] {
        auto& director = Director::instance();
        return Census{node_count(*hub_), director.event_dispatcher().listener_count(),
                      director.scheduler().entry_count(), RPC::get_instance().session_count()};
    };
    const std::vector<std::pair<const char*, std::function<engine::Ptr<engine::Node>()>>> dialogs = {
        {"shop", [] { return ShopLayer::create(); }},
        {"friends", [] { return FriendLayer::create(); }},
        {"mail", [] { return MailLayer::create(); }},
        {"tasks", [] { return MissionLayer::create(0); }},
        {"settings", [] { return SettingLayer::create(); }},
        {"weekly challenge", [] { return WeeklyChallengeLayer::create(); }},
        {"bag", [] { return BagLayer::create(); }},
        {"sign board", [] { return SignBoardLayer::create(); }},
        {"role", [] { return RoleInfoLayer::create(); }},
    };
    // Taken before any dialog opens, unlike first: nodes get no allowance for the first close.
    const std::size_t hub_nodes = node_count(*hub_);
    for (const auto& [name, make] : dialogs) {
        Census first;
        for (int i = 1; i <= 10; ++i) {
            LayerManager::getInstance().add_layer_to_scene(make().get());
            step_frames(30);
            back();  // closes the dialog; its closing animation ends within the next frames
            step_frames(60);
            // An ASSERT here, as a dialog that stays open would lie under the next ones and spoil
            // their figures.
            ASSERT_EQ(LayerManager::getInstance().size(), 0u) << name << " did not close";
            // The baseline waits for the first close; the nine later rounds must then add nothing.
            if (i == 1) first = census();
        }
        EXPECT_EQ(census(), first) << name << ": ten closes left more behind than one";
        EXPECT_EQ(std::get<0>(census()), hub_nodes) << name << " left nodes on the hub";
    }
}

using ServiceStartTest = testenv::EngineTest;

// Needs no player, so it runs on the plain engine fixture under a suite name of its own. The
// second load_game_module must leave loaded() as long as modules(), and in the same order.
TEST_F(ServiceStartTest, ServicesStartOnceAndModulesLoadOnceInTheirOrder) {
    GameInit& init = GameInit::getInstance();
    init.load_game_module();
    init.load_game_module();
    ASSERT_EQ(init.loaded().size(), init.modules().size());
    for (std::size_t i = 0; i < init.modules().size(); ++i) EXPECT_EQ(init.loaded()[i], init.modules()[i].name);
    init.init_game();
    // The first init_game has registered its scheduler entries by now, so a repeated registration
    // would raise this number.
    const std::size_t entries = Director::instance().scheduler().entry_count();
    init.init_game();
    EXPECT_EQ(Director::instance().scheduler().entry_count(), entries) << "a second start made a second session poll";
    EXPECT_TRUE(init.initiated());
    EXPECT_TRUE(RPC::get_instance().initialized());
}

}  // namespace
