#pragma once
#include <functional>
#include <string>
#include <vector>

#include "TouchScript.h"
#include "engine/scene/Node.h"

// Notes a window session's input in the touch-script form: touches by a listener asked before
// all others that claims without swallowing (a press and release on one named widget in one
// frame becomes "tap NAME"), the back and return keys and typed text through the event router's key
// observer, and the item lines a script plays (note_item). save() writes them.
class TouchRecorder {
public:
    static constexpr int kZOrder = 1 << 30;
    // A press that moves less than this, in design units, and ends on its widget is a tap.
    static constexpr double kTapSlop = 12;
    // clock: the seconds the script counts on.
    explicit TouchRecorder(std::function<double()> clock);
    ~TouchRecorder();
    // Listens on scene (the running scene) from now on.
    void attach(engine::Node* scene);
    engine::Node* attached_to() const { return node_->parent(); }
    // An "arm" or "disarm" line played from a script, noted at the clock's time.
    void note_item(const TouchScript::Touch& line);
    // Written atomically, with a touch still held; false (and a log line) when it cannot be.
    bool save(const std::string& file) const;
    const TouchScript& script() const { return script_; }

private:
    void note(TouchScript::Kind kind, const engine::Vec2& p);
    // A key, text or item line: into the script, or into the stroke going on.
    void add(const TouchScript::Touch& line);
    void end_stroke(const engine::Vec2& p, bool cancelled);

    std::function<double()> clock_;
    engine::Ptr<engine::Node> node_;
    TouchScript script_;
    std::vector<TouchScript::Touch> stroke_;  // the touch going on, and the lines noted during it, until it ends
    std::string pressed_name_;                // the named widget it began on, if any
    int pressed_index_ = 1;
};
