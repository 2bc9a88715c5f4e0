#pragma once
#include "GameEx/Foundations/GameObject.h"

// What every emitter of the board keeps: a repeating timer of period "emit_interval" while it is
// on the board (restarted when the period changes), a count of pending tasks that "assign_task"
// raises, and one emission per tick while tasks are pending, each tick using up one task whether
// or not a piece could be made. A kind declares "emit_interval" itself and makes its piece in emit().
class Emitter : public GameObject {
public:
    static const HookTable& hook_table();
    int pending_tasks() const { return n_tasks_; }
    // A piece on its way to the board: its place, and its velocity (emit_speed_x, -emit_speed_y)
    // read from speeds.
    static void launch(GameObject& piece, const engine::Vec2& at, GameObject& speeds);

protected:
    Emitter();
    ~Emitter() override;
    // "enter", "exit", "destroy" and "assign_task".
    static ListenerConfig emitter_listeners();
    // Sets every property the record lists: the "reset" of the kinds that take their config.
    void on_reset(Message& message);
    virtual void emit() = 0;
    void on_assign_task(Message& message);

private:
    void on_enter(Message& message);
    void on_stop(Message& message);
    void after_set_emit_interval(Message& message);
    void start_timer(double interval);
    void tick();

    int n_tasks_ = 0;
    bool b_running_ = false;
};
