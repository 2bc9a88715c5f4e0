#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ProbGetter.h"
#include "GameEx/Foundations/StateMachine.h"

// What every board piece has in common: the state machine behind "state" (a write forces the
// state, a read answers the machine), the node named after "id", the removal that ends with the
// piece reporting itself to the scene with "remove_sugar", and, for the kinds that draw their
// colour, the colour tag and the weighted draw when the piece enters the board.
//
// A kind builds in this order: its states, its components, its tags, its listeners, its
// properties last, so that every default passes the hooks and reaches the components.
class BaseSugar : public GameObject {
public:
    // "state" and "id".
    static const HookTable& hook_table();
    // Also the colour tag and the colour weights.
    static const HookTable& color_hook_table();

protected:
    BaseSugar();

    // States "normal", "select", "remove", "lock" with their transitions, current "normal".
    void add_colored_states();
    // The rows of every coloured piece: "lock", "select", "unselect", "start_remove" (after the
    // components, so that a fence can absorb the hit), "finish_remove", "remove_started", "reset",
    // "enter".
    static ListenerConfig colored_listeners();
    // The colour weights of the kinds that draw their colour, pink only, appended in table order.
    static void add_color_weights(PropertyConfig& rows);
    // States "normal", "select" and "remove" of the kinds that are never locked.
    void add_obstacle_states();

    // Tunnelled to itself with an empty text, so that its components see it too.
    void send_self(const Name& name);
    // To the running scene with this piece as parameter; nothing when no level runs.
    void send_scene(const Name& name, int transmit);

    void after_set_state(Message& message);
    void after_get_state(Message& message);
    void after_set_id(Message& message);
    void before_set_color(Message& message);
    void after_set_prob_red(Message& message) { change_prob("red", message); }
    void after_set_prob_green(Message& message) { change_prob("green", message); }
    void after_set_prob_blue(Message& message) { change_prob("blue", message); }
    void after_set_prob_yellow(Message& message) { change_prob("yellow", message); }
    void after_set_prob_pink(Message& message) { change_prob("pink", message); }
    void after_set_prob_white(Message& message) { change_prob("white", message); }
    // Attaches a fence ("FenceSugar", which files itself on the piece) or drops it.
    void after_set_fenced(Message& message);
    // Sets the colour's weight in the draw, adding the colour the first time.
    void change_prob(const char* color, Message& message);

    void on_reset(Message& message);
    void on_enter(Message& message);
    void on_lock(Message& message);
    void on_select(Message& message);
    void on_unselect(Message& message);
    void on_start_remove(Message& message);
    void on_remove_started(Message& message);
    void on_finish_remove(Message& message);
    // The end of an obstacle's removal: "remove_finished" to itself, then "blast_finale" and
    // "remove_sugar" with itself to the scene.
    void on_blast_finish_remove(Message& message);

    StateMachine c_state_machine_;
    // Draws with the level's generator.
    ProbGetter c_color_getter_;
    // Set while "color" is "random": the colour is drawn when the piece enters the board.
    bool b_random_color_ = false;
};
