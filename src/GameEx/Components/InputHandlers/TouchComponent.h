#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/events/EventRouter.h"

// Turns the engine's touches on the board into messages: the start and end of each accepted
// touch go as a bare notice to the game scene and with the point to the owner, moves to the owner
// alone. It decides nothing about pieces. Input is gated by "enable" (tested when a touch begins)
// and by an optional rectangle "move_range"; the owner's "stop_touch" silences the rest of a
// gesture. The round messages switch it off at every round start and on at every round finish.
class TouchComponent : public GameObject {
public:
    static constexpr int kListenerZOrder = 1;
    static constexpr int kRaisedZOrder = 99999999;

    TouchComponent();
    ~TouchComponent() override;

    engine::Node* listener_node() const { return c_node_.get(); }
    // Whether p lies strictly inside the range's rectangle.
    static bool is_touch_in_range(const engine::Value& range, const engine::Vec2& p);

protected:
    struct Mode {
        bool swallow;
        bool has_range;
        int initial_z_order;
    };
    explicit TouchComponent(const Mode& mode);
    // "run", "stop_touch", the priorities, "disassemble" and "destroy".
    static ListenerConfig common_listeners();

private:
    bool on_began(const engine::Touch& touch);
    void on_moved(const engine::Touch& touch);
    void on_ended(const engine::Touch& touch, const Name& name);
    bool outside_range(const engine::Vec2& p);
    void report(const Name& name, const engine::Vec2& p, bool to_scene);

    void on_run(Message& message);
    void on_disable(Message& message);
    void on_enable(Message& message);
    void on_stop(Message& message);
    void on_raise_priority(Message& message);
    void on_resume_priority(Message& message);
    void on_disassemble(Message& message);
    void on_destroy(Message& message);

    Mode mode_;
    engine::Ptr<engine::Node> c_node_;
    engine::EventRouter::ListenerId n_touch_listener_ = 0;
    engine::EventRouter::ListenerId n_range_listener_ = 0;
    bool b_stopped_ = false;
};
