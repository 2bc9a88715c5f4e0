#include "support/ResultScreenTest.h"

#include "UI/Layer/ModalLayer.h"
#include "core/LayerManager.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

namespace testenv {

void ResultScreenTest::SetUp() {
    ProfileTest::SetUp();
    LayerManager::getInstance().clear_layer();
    scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
    engine::Director::instance().event_dispatcher().add_back_key_listener([] { ModalLayer::close_top_layer(); },
                                                                          scene.get());
    ResultExit::set_handler([this](ResultExit::Where e) { exits.push_back(e); });
}

void ResultScreenTest::TearDown() {
    ResultExit::set_handler(nullptr);
    LayerManager::getInstance().clear_layer();
    scene = nullptr;
    ProfileTest::TearDown();
}

void ResultScreenTest::back_key() { engine::Director::instance().event_dispatcher().back_key(); }

}  // namespace testenv
