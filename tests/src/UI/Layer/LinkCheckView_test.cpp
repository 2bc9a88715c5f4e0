/*
 * Runs a connectivity check that fails offline and follows what the player sees: a mask over the
 * running scene, then a toast in its place. The report is handed to the kernel before the check is
 * asked for, and the fixture replaces it with an empty one afterwards because the kernel is shared
 * between tests.
 */
#include "UI/Layer/LinkCheckView.h"

#include <gtest/gtest.h>

#include "UI/Layer/CommunicatingMask.h"
#include "UI/Layer/WarningLayer.h"
#include "core/LayerManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProfileTest.h"

namespace {

class LinkCheckViewTest : public testenv::ProfileTest {
protected:
    void TearDown() override {
        GameKernel::getInstance().set_link_check_report({});
        LayerManager::getInstance().clear_layer();
        ProfileTest::TearDown();
    }
};

TEST_F(LinkCheckViewTest, AFailedConnectivityCheckShowsTheKitsMaskThenItsToast) {
    auto& director = engine::Director::instance();
    director.run_with_scene(engine::Scene::create().get());
    LayerManager::getInstance().clear_layer();
    GameKernel::getInstance().set_link_check_report(LinkCheckView::report());
    bool opened = false;
    GameKernel::getInstance().get_is_link_net([&](int64_t) { opened = true; });
    // Only direct children of the scene at `kSceneZOrder` are counted, so a mask hung elsewhere or
    // at another depth would give 0.
    auto masks = [&] {
        int n = 0;
        for (auto& child : director.running_scene()->children())
            if (dynamic_cast<CommunicatingMask*>(child.get()) && child->local_z_order() == CommunicatingMask::kSceneZOrder) ++n;
        return n;
    };
    EXPECT_EQ(masks(), 1);
    step_frames(7);  // offline, the answer is a failure at the next check
    EXPECT_EQ(masks(), 0);
    EXPECT_FALSE(opened);
    EXPECT_NE(dynamic_cast<WarningLayer*>(LayerManager::getInstance().get_top_layer()), nullptr);
}

}  // namespace
