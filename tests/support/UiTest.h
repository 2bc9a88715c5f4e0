#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace engine {
class Node;
}

namespace testenv {

// A new scene, running, on an empty layer stack, whose back key closes the newest dialog.
engine::Ptr<engine::Scene> run_dialog_scene();
// Presses Backspace with a listener of the back key on scene: how often it ran (1 when no text
// field took the key).
int backs_from_backspace(engine::Scene* scene);

// A running scene for the UI kit, an empty layer stack, and fingers: taps at world points or on
// nodes, the back key, and the click sounds the kit played.
class UiTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Centre of the node's box, in world space.
    static engine::Vec2 centre_of(const engine::Node* node);
    void touch_down(engine::Vec2 at, int id = 1);
    void touch_up(engine::Vec2 at, int id = 1);
    void tap(engine::Vec2 at) { touch_down(at); touch_up(at); }
    void tap(const engine::Node* node) { tap(centre_of(node)); }
    // A full-screen widget beneath everything else, counting the touches that begin on it.
    void add_ground();
    // The scene's back key: closes the newest dialog when the stack has one.
    void back_key();

    engine::Ptr<engine::Scene> scene;
    std::vector<std::string> sounds;  // audio keys, in the order played
    int ground_touches = 0;
};

}  // namespace testenv
