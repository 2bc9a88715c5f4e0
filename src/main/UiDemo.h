#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The kit's dialogs opened over the title card on request (--ui-demo NAME), so that a window or
// a headless screenshot shows them: a message popup with one button, one with two buttons, the
// reward bubble, a toast and the settings panel; "test" puts the developer scene in the title
// card's place when the data folder's settings turn TEST_MODE on. The back key closes the newest dialog.
class UiDemo {
public:
    // Frames a windowless run shows by default: the opening animations have ended by then.
    static constexpr long kSettleFrames = 60;

    static const std::vector<std::string>& names();
    static bool known(const std::string& name);
    // Opens the named dialog on the scene (which must be running); false for an unknown name.
    static bool open(const std::string& name, engine::Scene* scene);
};
