#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// The rainbow bridge: once armed, one stroke across the board links every piece of one colour
// the finger passes over, however far apart, and removes them as a link would (from a single
// piece up), leaving the special a link of that length would leave. A stroke that selects nothing
// disarms the bridge with no item used. In the tutorial's "fixed" mode only the pieces of
// "sequence" are taken, in order, and an incomplete stroke is dropped with the bridge still armed.
class LineSkill : public GameObject {
public:
    LineSkill();
    const engine::Value& selection() const { return t_selection_; }

private:
    struct Filter {
        std::string type;
        engine::Value t_property;
        engine::Value t_category;
    };

    void on_perform(Message& message);
    void on_touch_down(Message& message);
    void on_touch_move(Message& message);
    void on_touch_end(Message& message);
    void on_cancel(Message& message);
    void on_remove_finish(Message& message);

    void collect(const engine::Value& candidates);
    bool passes(GameObject& piece) const;
    void reset_selection();
    void drop();
    void finish();
    Filter& current() { return b_continuing_ ? c_continue_ : c_begin_; }
    const Filter& current() const { return b_continuing_ ? c_continue_ : c_begin_; }

    Filter c_begin_, c_continue_;
    bool b_continuing_ = false;
    engine::Value t_selection_;
    int n_size_ = 0;
    engine::Vec2 t_start_, t_current_;
};
