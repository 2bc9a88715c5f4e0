#pragma once
#include "engine/platform/Backend.h"

namespace engine {

// No window, no input, nothing drawn, and simulated time: the director runs frames as fast as
// it can. Text is sized by the estimate, so layouts match on every machine.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    bool real_time() const override { return false; }
    void poll_events() override {}
    void render(Scene* scene, Node* notification) override {}
    bool quit_requested() const override { return false; }
};

}  // namespace engine
