/*
 * Adds a dialog scene and an exit recorder to the signed-in profile. The exit handler is global
 * and captures the fixture, so tear-down removes it first, then the layers, the scene and the
 * profile.
 */
#include "support/ResultScreenTest.h"

#include "core/LayerManager.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/UiTest.h"

namespace testenv {

void ResultScreenTest::SetUp() {
    ProfileTest::SetUp();
    scene = run_dialog_scene();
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
