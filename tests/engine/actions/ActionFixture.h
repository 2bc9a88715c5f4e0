#pragma once
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

// A running scene with one node in it, for actions to work on.
class ActionTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene_.get());
        node_ = engine::Node::create();
        scene_->add_child(node_.get());
    }

    bool running(const engine::Node& n) const { return n.running_action_count() > 0; }

    engine::Ptr<engine::Scene> scene_;
    engine::Ptr<engine::Node> node_;
};
