/*
 * Checks the first gift from its first display to its removal, with one press of its get button
 * followed by a second. Events land in one ordered list while the player's gold, jewels and
 * recovery time are compared with their values before the press. A plain layer registered with
 * LayerManager lies beneath, to show that the gift neither joins that stack nor disturbs it.
 */
#include "UI/Layer/FirstGiftLayer.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"

namespace {

class FirstGiftLayerTest : public testenv::ResultScreenTest {
protected:
    // Touches the node's centre in world space through the event dispatcher, so the press takes
    // the same path as a finger; a 100 by 40 node is touched at its local (50, 20).
    void tap(engine::Node* node) {
        const engine::Size size = node->content_size();
        const engine::Vec2 at = node->convert_to_world_space({size.width / 2, size.height / 2});
        auto& events = engine::Director::instance().event_dispatcher();
        events.touch_began(1, at);
        events.touch_ended(1, at);
    }
};

TEST_F(FirstGiftLayerTest, ThePressGrantsTheGiftOnceAndLeavesTheLayerStackAsItWas) {
    const double gold = p.get_player_gold(), jewels = p.get_player_jewel();
    std::vector<std::string> order;
    auto& events = engine::Director::instance().event_dispatcher();
    events.add_custom_listener("gift_aquired", [&](engine::EventCustom&) { order.push_back("gift_aquired"); }, scene.get());
    set_tutorial_event_hook([&](engine::EventCustom& e) { order.push_back(e.name); });
    auto below = engine::Layer::create();
    LayerManager::getInstance().add_layer_to_scene(below.get());

    auto gift = FirstGiftLayer::create();
    // Added to the scene directly, not through LayerManager, so the layer below stays the
    // manager's top one throughout.
    scene->add_child(gift.get(), 999999);
    step_frames(20);
    EXPECT_EQ(gift->widget_as<engine::Text>("node/image_dia/image_dia_1/text_2")->string(), "x20");
    EXPECT_EQ(gift->widget_as<engine::Text>("node/image_dia/image_dia_1/text_3")->string(), "x2k");
    EXPECT_FALSE(gift->widget("node/image_dia/image_dia_1/text_1")->visible());
    EXPECT_FALSE(gift->widget("node/image_dia/button_close")->visible());
    back_key();
    EXPECT_EQ(gift->parent(), scene.get()) << "the back key does not reach the gift";

    engine::Node* get = gift->widget("node/image_dia/button_get");
    tap(get);
    step_frames(5);
    // Pressed again while the layer is still closing: the list must still hold a single pair of
    // events.
    tap(get);
    EXPECT_EQ(order, (std::vector<std::string>{"gift_aquired", "GIFT_AQUIRED"}));
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool("is_Unlimit_Power"));
    EXPECT_EQ(p.get_player_left_recover_time(), FirstGiftLayer::kUnlimitedSeconds);
    step_frames(80);  // past the collect animation's 0.816 s
    EXPECT_EQ(p.get_player_gold(), gold + FirstGiftLayer::kGold);
    EXPECT_EQ(p.get_player_jewel(), jewels + FirstGiftLayer::kJewels);
    EXPECT_EQ(gift->parent(), nullptr);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), below.get());
    // The hook captures the local list by reference, so it must be cleared before the test
    // returns.
    set_tutorial_event_hook(nullptr);
}

}  // namespace
