#pragma once
#include <functional>
#include <string>

#include "TouchScript.h"
#include "engine/scene/Node.h"

// Notes every touch of a window session, with the level's clock, by a listener asked before all
// others that claims without swallowing; save() writes them in the touch-script form.
class TouchRecorder {
public:
    static constexpr int kZOrder = 1 << 30;
    // clock: seconds since the level's start.
    explicit TouchRecorder(std::function<double()> clock);
    ~TouchRecorder();
    // Listens on scene (the level's engine scene) from now on.
    void attach(engine::Node* scene);
    // Written atomically; false (and a log line) when it cannot be.
    bool save(const std::string& file) const;
    const TouchScript& script() const { return script_; }

private:
    void note(TouchScript::Kind kind, const engine::Vec2& p);
    std::function<double()> clock_;
    engine::Ptr<engine::Node> node_;
    TouchScript script_;
};
