#include "support/WeeklyScreenTest.h"

#include "UI/Layer/ModalLayer.h"
#include "core/LayerManager.h"
#include "engine/scene/Director.h"

namespace testenv {

void WeeklyScreenTest::SetUp() {
    ScriptedRpcTest::SetUp();
    LayerManager::getInstance().clear_layer();
    scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
    engine::Director::instance().event_dispatcher().add_back_key_listener([] { ModalLayer::close_top_layer(); },
                                                                          scene.get());
}

void WeeklyScreenTest::TearDown() {
    LayerManager::getInstance().clear_layer();
    scene = nullptr;
    ScriptedRpcTest::TearDown();
}

}  // namespace testenv
