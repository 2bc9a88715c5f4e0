// The current role's figure that stands beside the bag, the album, the star rewards and the shops:
// whole on screen and clear of the dialog it belongs to.
#include <gtest/gtest.h>

#include <functional>

#include "UI/Layer/BagLayer.h"
#include "UI/Layer/BookLayer.h"
#include "UI/Layer/ShopEnergyLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/StarRewardLayer.h"
#include "core/LayerManager.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

using testenv::ScreenBox;

class RoleFiguresTest : public testenv::RewardScreenTest {};

TEST_F(RoleFiguresTest, EachFigureStandsWholeOnScreenOutsideItsDialog) {
    // Each opener converts its own layer type to a ModalLayer pointer, so a single loop can treat
    // the five screens alike.
    struct Case {
        const char* screen;
        std::function<engine::Ptr<ModalLayer>()> open;
    };
    const Case cases[] = {
        {"bag", [] { return engine::Ptr<ModalLayer>(BagLayer::create()); }},
        {"album", [] { return engine::Ptr<ModalLayer>(BookLayer::create()); }},
        {"star rewards", [] { return engine::Ptr<ModalLayer>(StarRewardLayer::create()); }},
        {"shop", [] { return engine::Ptr<ModalLayer>(ShopLayer::create()); }},
        {"energy shop", [] { return engine::Ptr<ModalLayer>(ShopEnergyLayer::create()); }},
    };
    const engine::Size size = engine::Director::instance().visible_size();
    const ScreenBox screen{0, 0, size.width, size.height};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto layer = c.open();
        LayerManager::getInstance().add_layer_to_scene(layer.get());
        step_frames(30);
        engine::Node* holder = layer->widget("node/node_role");
        // Exactly one child is required, which also makes the front() below valid.
        ASSERT_EQ(holder->children().size(), 1u);
        const auto* figure = dynamic_cast<const engine::SkeletonNode*>(holder->children().front().get());
        ASSERT_NE(figure, nullptr);
        // The figure is measured by the rectangle its skeleton reports, passed in explicitly,
        // because what it draws need not match the node's own size.
        const ScreenBox box = ScreenBox::of(figure, figure->bounding_rect());
        EXPECT_TRUE(box.inside(screen)) << "the figure " << box << " is cut at the screen's edge";
        const ScreenBox dialog = ScreenBox::of(layer->widget("node/image_dia"));
        EXPECT_FALSE(box.overlaps(dialog)) << "the figure " << box << " stands on the dialog " << dialog;
        // This empties the stack but leaves the screen on the scene. Later cases are not
        // disturbed, as each one measures only nodes found through its own layer; the two frames
        // let the change settle before the next opening.
        LayerManager::getInstance().clear_layer();
        step_frames(2);
    }
}

}  // namespace
