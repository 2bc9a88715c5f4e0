#pragma once
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One speech bubble of a story dialog: the speaker's portrait, a frame and the line's text.
// The first line it takes places it (portrait, side, position); later lines only re-text it.
// Only DialogLayer uses it.
//
//   auto bubble = Dialog::create();
//   bubble->append_to(player);
//   bubble->set_config(line);   // a line of a story script
//   bubble->pop();              // shows it; the first pop also plays its entry
//   bubble->with_draw();        // leaves (at once when a line asked for "DIRECT_LEAVE")
class Dialog : public engine::Node {
public:
    static constexpr double kLeaveTime = 0.6;

    Dialog();
    static engine::Ptr<Dialog> create() { return engine::make<Dialog>(); }

    void append_to(engine::Node* node);
    void set_config(const engine::Value& line);
    void pop();
    void with_draw();

    bool shown() const { return shown_; }
    bool leaves_at_once() const { return leave_at_once_; }
    const std::string& side() const { return side_; }
    engine::Sprite* portrait() const { return portrait_.get(); }
    engine::Sprite* frame() const { return frame_.get(); }
    engine::Label* text() const { return text_.get(); }

private:
    // +1 for a bubble on the left, -1 on the right: the way its motions turn.
    double direction() const { return side_ == "RIGHT" ? -1 : 1; }
    void entry();

    engine::Ptr<engine::Sprite> portrait_, frame_;
    engine::Ptr<engine::Label> text_;
    std::string side_ = "LEFT", voice_;
    bool shown_ = false, placed_ = false, leave_at_once_ = false;
};
