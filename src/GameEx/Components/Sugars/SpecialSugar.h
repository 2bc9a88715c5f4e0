#pragma once
#include <functional>

#include "GameEx/Components/Sugars/BaseSugar.h"
#include "engine/actions/Action.h"

// What the four special pieces share: the states "normal", "select", "remove" and "ignite"; the
// fuse that an area's hit lights ("ignite", unless "ban_ignite") and that holds the round for
// "ignite_delay" seconds before the piece goes off with its larger area; the combination with a
// second linked special, whose kind word the combine generator makes; the report of every piece
// its remover starts removing to the generator; and the preview of its area at a position.
//
// The bomb, cross and line go off the same way: the piece's area is taken once, handed to the
// "remover", and the piece reports the blast to the scene and leaves the board in the same call.
class SpecialSugar : public BaseSugar {
public:
    // Takes what a blast may hit: pieces in state "normal" of a kind with any of the traits
    // (PieceTraits).
    static engine::Value area_filter(unsigned traits);
    // The tags a bomb's or a cross's blast takes.
    static engine::Value blast_filter();

protected:
    // The length of a strip: twice the design height, across the whole board at any angle.
    static constexpr double kStripLength = 1920 * 2;

    SpecialSugar();

    void add_special_states();
    // The parts of a special whose area its remover clears: "remover", "selector" (of the class
    // key), "visual", "collider", "impulser" when it pushes, "generator"; the selector takes the
    // filter.
    void add_blast_components(const char* selector, bool impulser, const engine::Value& filter);
    // The rows of every special; each kind may replace rows by registering them after these.
    static ListenerConfig special_listeners();

    // Sets the area the next selection takes: the larger one after a fuse, the plain one for a
    // tap, a combination and every preview.
    virtual void use_area(bool ignited) { (void)ignited; }
    // The pieces the area holds around p; with lock, each answered piece is sent "lock" before
    // the next part of the area is asked.
    virtual engine::Value select_area(const engine::Vec2& p, bool lock) = 0;
    // Which of the area's pieces the combine generator may turn into specials.
    virtual engine::Value candidates(const engine::Value& list) const;
    // The scene messages that end a blast, after the generator is switched off.
    virtual void report_finish(const engine::Value& list);
    // The blast's sound cue for the scene, plain or after a fuse.
    virtual const Name* sound_cue() const { return nullptr; }

    // Asks the box "selector" for one strip centred at the point and turned by the rotation
    // (degrees, clockwise; 0 stands upright), appending its answer to the result; with lock, each
    // answered piece is sent "lock" before the next strip is asked.
    void add_strip(const engine::Vec2& centre, double rotation, bool lock, const engine::Value& result);
    // The list of the pieces of a list that carry the tag.
    static engine::Value tagged(const engine::Value& list, const char* tag);
    // To the running scene with the payload; nothing when no level runs.
    void send_scene(const Name& name, const engine::Value& param, int transmit = Message::N_TUNNEL);
    void send_component(const char* component, const Name& name, const engine::Value& param);
    void set_component(const char* component, const char* property, const engine::Value& value);
    engine::Value special_record(const engine::Value& list) const;
    bool ignited() const { return b_ignited_; }

    void on_ignite(Message& message);
    void on_special_start_remove(Message& message);
    void on_area_remove_started(Message& message);
    void on_area_finish_remove(Message& message);
    void on_ignited(Message& message);
    void on_combine(Message& message);
    void on_sugar_remove(Message& message);
    void on_special_reset(Message& message);
    void on_destroy(Message& message);
    void on_exit(Message& message);
    void on_area_trigger_selector(Message& message);

    // Holds the round (one "start_action") and calls then after the delay, an action of the
    // piece. Taken off the board before, the piece stops the wait and lets the round go on.
    void hold_round_for(double delay, std::function<void()> then);
    // Stops a wait that is still running, without releasing the round.
    void stop_wait();

private:
    bool b_ignited_ = false;
    // The fuse, or the lightning's wind-up.
    engine::Ptr<engine::Action> c_wait_;
};
