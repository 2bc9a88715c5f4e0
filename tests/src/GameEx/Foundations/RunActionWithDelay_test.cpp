/*
 * Tests that a delayed call announces start_action at once, then runs the call and sends
 * finish_action after it when the wait ends. BarrierScene and the delayed lambda write to the same
 * log, so the order of its entries is the order of events. Time moves only when a test steps
 * frames.
 */
#include "GameEx/Foundations/RunActionWithDelay.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace {
// Stands in for the game scene: logs the barrier messages it receives.
class BarrierScene : public GameObject {
public:
    explicit BarrierScene(std::vector<std::string>& log) : log_(&log) {
        register_listeners_with_config({{"start_action", {handler_of<&BarrierScene::on_barrier>(), nullptr}},
                                        {"finish_action", {handler_of<&BarrierScene::on_barrier>(), nullptr}}});
    }
    void on_barrier(Message& m) { log_->push_back(m.s_name); }

private:
    std::vector<std::string>* log_;
};

class RunActionWithDelayTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        root = engine::Scene::create();
        engine::Director::instance().run_with_scene(root.get());
        scene = engine::make<BarrierScene>(log);
        root->add_child(scene.get());
        GameGlobals::get().Scene = scene;
    }
    void TearDown() override {
        // Cleared before the base teardown, so the global no longer names this test's scene while
        // the engine is taken down.
        GameGlobals::get().Scene = nullptr;
        EngineTest::TearDown();
    }
    // Declared before scene and so destroyed after it: BarrierScene keeps a bare pointer to this
    // vector.
    std::vector<std::string> log;
    engine::Ptr<engine::Scene> root;
    engine::Ptr<BarrierScene> scene;
};
}  // namespace

TEST_F(RunActionWithDelayTest, HoldsTheBarrierAcrossTheWaitAndTheCall) {
    RUN_ACTION_WITH_DELAY(*scene, 0.5, [&] { log.push_back("call"); });
    EXPECT_EQ(log, (std::vector<std::string>{"start_action"}));
    step_frames(24, 1.0 / 60);  // 0.4 s
    EXPECT_EQ(log.size(), 1u);
    // 12 more frames make 36 / 60 = 0.6 s, past the 0.5 s wait.
    step_frames(12, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"start_action", "call", "finish_action"}));
}

TEST_F(RunActionWithDelayTest, ZeroDelayStillStartsFirstAndFinishesAfterTheCall) {
    RUN_ACTION_WITH_DELAY(*scene, 0, [&] { log.push_back("call"); });
    EXPECT_EQ(log, (std::vector<std::string>{"start_action"}));
    step_frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start_action", "call", "finish_action"}));
}

TEST_F(RunActionWithDelayTest, WaitStopsWithTheScene) {
    RUN_ACTION_WITH_DELAY(*scene, 0.2, [&] { log.push_back("call"); });
    // Removed before the first frame, so neither the call nor finish_action may follow.
    scene->remove_from_parent();
    step_frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"start_action"}));
}
