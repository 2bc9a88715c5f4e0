#pragma once
#include <initializer_list>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "core/MusicManager.h"
#include "engine/platform/KeyValueStore.h"
#include "support/RoundDriver.h"
#include "support/TestEnv.h"

// A bare game scene with the level's services fresh, for the tests of one scene component: the
// component under test and a message log are attached by the test.
class SceneComponentTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::KeyValueStore::instance().reload();
        MusicManager::reset_for_tests();
        testenv::begin_session();
        ConfigManager::new_instance().load_default_config();
        ObjectFactory::new_instance();
        ResourceManagerEx::new_instance().load_key_path_map();
        scene_ = engine::make<GameScene>();
        GameGlobals::get().Scene = scene_;  // what the scene builder does
    }
    void TearDown() override {
        scene_->destroy();
        scene_ = nullptr;
        testenv::end_session();
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    template <class T>
    engine::Ptr<T> attach(engine::Ptr<T> component, const char* name) {
        scene_->add_component(component.get(), name);
        return component;
    }
    engine::Ptr<testenv::MessageLog> attach_log(std::initializer_list<const char*> names) {
        return attach(engine::make<testenv::MessageLog>(names), "log");
    }
    testenv::RoundDriver driver() { return testenv::RoundDriver(scene_.get()); }

    engine::Ptr<GameScene> scene_;
};
