// The share chooser against the native bridge's stand-in: the app's outcome decides what the
// caller gets, and the chooser's listening ends with it.
#include <gtest/gtest.h>

#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/ShareLayer.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/ChatAppLogin.h"
#include "support/ScriptedRpc.h"

namespace {

// Each test gets an empty layer stack, a fresh running scene and a canned reply to the count call.
// The reply is set even where no call is expected, so a call that does go out shows up in calls_of
// rather than as a failed request.
class ShareLayerTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        LayerManager::getInstance().clear_layer();
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
        answer("share/statsShareCount", R"({"errCode": 0, "result": null})");
    }
    void TearDown() override {
        // The platform sits in a process-wide singleton, so the tourist's 0 would carry over into
        // the next test if it were not cleared.
        AppGlobals::instance().set_login_platform(std::nullopt);
        LayerManager::getInstance().clear_layer();
        scene = nullptr;
        ScriptedRpcTest::TearDown();
    }
    // The counters are captured by address and must outlive the layer. The caller gets a plain
    // pointer: once the chooser has closed, use it only to ask the manager whether it is still
    // there.
    ShareLayer* open(int* successes, int* pictures) {
        auto share = ShareLayer::create("WIN");
        share->set_create_share_pic_callback([pictures] { ++*pictures; });
        share->add_share_callback_listener([successes] { ++*successes; });
        LayerManager::getInstance().add_layer_to_scene(share.get());
        return share.get();
    }
    engine::Ptr<engine::Scene> scene;
};

TEST_F(ShareLayerTest, TheAppsOutcomeDecidesTheCountAndTheCallback) {
    struct Case {
        const char* outcome;
        int successes, counts;
    };
    for (const Case c : {Case{"success", 1, 1}, Case{"failure", 0, 0}}) {
        SCOPED_TRACE(c.outcome);
        testenv::use_chat_app(c.outcome);
        // Calls add up over both rounds, so each round counts from its own start: the failed share
        // must add 0 to what the successful one left.
        const std::size_t before = calls_of("share/statsShareCount").size();
        int successes = 0, pictures = 0;
        ShareLayer* share = open(&successes, &pictures);
        share->tap_target(1);
        share->tap_target(1);  // a second tap makes no second picture
        settle(30);
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(calls_of("share/statsShareCount").size() - before, static_cast<std::size_t>(c.counts));
        EXPECT_FALSE(LayerManager::getInstance().contains(share));
    }
}

TEST_F(ShareLayerTest, ATouristsShareFailsAtOnceAndAnotherScreensListenersStay) {
    AppGlobals::instance().set_login_platform(0);
    int others = 0;
    auto id = engine::Director::instance().event_dispatcher().add_custom_listener(
        OrkaJava::kShareSuccess, [&others](engine::EventCustom&) { ++others; });
    int successes = 0, pictures = 0;
    ShareLayer* share = open(&successes, &pictures);
    share->tap_target(2);
    settle(10);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(LayerManager::getInstance().contains(share));
    EXPECT_TRUE(calls_of("share/statsShareCount").empty());
    // Fired by hand after the chooser is gone. A total of exactly 1 shows two things: the other
    // listener survived the closing, and the tourist's own share sent no success event.
    engine::Director::instance().event_dispatcher().dispatch_custom(OrkaJava::kShareSuccess);
    EXPECT_EQ(others, 1);
    // The listener refers to a local of this test while the dispatcher lives on, so it has to go
    // before the test returns.
    engine::Director::instance().event_dispatcher().remove_listener(id);
}

}  // namespace
