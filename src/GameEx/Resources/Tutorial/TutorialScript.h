#pragma once
#include <vector>

#include "core/TutorialManager.h"
#include "engine/base/Value.h"

// The hooks that tutorial steps call by name: they narrow a running level's input to the pieces
// an overlay points at, fill and fire the role skill, make items free for a lesson, and act on
// the screens around a level (start level 1 at once, go back to the map, open the welcome gift,
// make a pre-game item free). A hook whose objects are not there (no running level, no level
// information screen) logs a line and does nothing.
class TutorialScript {
public:
    // Hook name to hook; each is called with the step whose call names it.
    static TutorialManager::Hooks hooks();

    // The pieces a step's overlay walks its hand over, in its order: the last name of each
    // indication routine with a hand and "HAND_ACTION_TRAVERSE".
    static engine::Value fixed_sequence(const engine::Value& accepter);
};
