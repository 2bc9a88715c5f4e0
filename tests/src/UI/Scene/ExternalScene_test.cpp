#include "UI/Scene/ExternalScene.h"

#include <gtest/gtest.h>

#include "UI/Layer/AboutLayer.h"
#include "core/GameInit.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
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

    back();
    ASSERT_EQ(hub_->layer_vector().size(), 2u) << "a new world map over the one below";
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KSectionTag);
    EXPECT_EQ(level->parent(), nullptr);
    EXPECT_FALSE(logged("game_exit"));

    back();
    EXPECT_TRUE(logged("game_exit")) << "a world map on top asks the app to quit";
    EXPECT_EQ(hub_->layer_vector().size(), 2u);
}

TEST_F(ExternalSceneTest, EntryOperationsDropAWorldMapButNeverALevelMap) {
    auto world = map(ExternalScene::KSectionTag), level = map(ExternalScene::KMapTag);
    hub_->push_map(level.get());
    hub_->drop_section_map();
    EXPECT_EQ(hub_->layer_vector().size(), 1u);
    hub_->push_map(world.get());
    hub_->add_map(3);
    ASSERT_EQ(hub_->layer_vector().size(), 2u) << "the world map gave way to the section's level map";
    EXPECT_EQ(hub_->layer_vector().back()->tag(), ExternalScene::KMapTag);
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

using ServiceStartTest = testenv::EngineTest;

TEST_F(ServiceStartTest, ServicesStartOnceAndModulesLoadOnceInTheirOrder) {
    GameInit& init = GameInit::getInstance();
    init.load_game_module();
    init.load_game_module();
    ASSERT_EQ(init.loaded().size(), init.modules().size());
    for (std::size_t i = 0; i < init.modules().size(); ++i) EXPECT_EQ(init.loaded()[i], init.modules()[i].name);
    init.init_game();
    const std::size_t entries = Director::instance().scheduler().entry_count();
    init.init_game();
    EXPECT_EQ(Director::instance().scheduler().entry_count(), entries) << "a second start made a second session poll";
    EXPECT_TRUE(init.initiated());
    EXPECT_TRUE(RPC::get_instance().initialized());
}

}  // namespace
