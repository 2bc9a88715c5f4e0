/*
 * Adds a running dialog scene to the scripted RPC fixture and drops layers and scene before that
 * fixture's tear-down.
 */
#include "support/WeeklyScreenTest.h"

#include "core/LayerManager.h"
#include "support/UiTest.h"

namespace testenv {

void WeeklyScreenTest::SetUp() {
    ScriptedRpcTest::SetUp();
    scene = run_dialog_scene();
}

void WeeklyScreenTest::TearDown() {
    LayerManager::getInstance().clear_layer();
    scene = nullptr;
    ScriptedRpcTest::TearDown();
}

}  // namespace testenv
