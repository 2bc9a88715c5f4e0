#include "core/LayerManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "support/TestEnv.h"

namespace {

using LayerManagerTest = testenv::EngineTest;

// Each scene has its own stack: the next scene starts with none, and the back key there never
// reaches a dialog of the scene before.
TEST_F(LayerManagerTest, AReplacedSceneTakesItsStackWithIt) {
    auto& stack = LayerManager::getInstance();
    auto& director = engine::Director::instance();
    auto first = engine::Scene::create();
    director.run_with_scene(first.get());
    auto dialog = engine::Node::create(), toast = engine::Node::create();
    stack.add_layer_to_scene(dialog.get());
    stack.add_layer_to_scene(toast.get());
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_TRUE(stack.remove_layer(dialog.get())) << "an entry goes by identity, not by place";
    EXPECT_EQ(stack.get_top_layer(), toast.get());

    auto second = engine::Scene::create();
    director.replace_scene(second.get());
    step_frames(1);
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_EQ(stack.get_top_layer(), nullptr);
    auto popup = engine::Node::create();
    stack.add_layer_to_scene(popup.get());
    EXPECT_EQ(stack.layers(), std::vector<engine::Node*>{popup.get()});
    EXPECT_FALSE(stack.contains(toast.get()));
    stack.clear_layer();
}

}  // namespace
