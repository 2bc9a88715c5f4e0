#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// What the obstacles that a link or lightning removal beside them breaks have in common (tag
// "rimmed"): the rim test with an area query around the piece, the one rim hit per removal that
// comes when the removal ends, the preview while the player drags, and "layers", held to 0..3,
// of which every hit that no fence absorbed takes one; at 0 the piece is removed at once and
// reports itself with "blast_finale" and "remove_sugar".
//
// A kind adds the states with add_obstacle_states(), its components ("visual", "collider",
// "selector"), its tags, rimmed_listeners() and then its properties.
class RimmedSugar : public BaseSugar {
public:
    static const HookTable& hook_table();

    // Whether a piece of the list lies in the rim area; never while a fence holds this piece.
    bool remove_in_range(const engine::Value& list);

protected:
    // The sound cue sent to the scene for every lost layer; null for none.
    explicit RimmedSugar(const Name* break_cue);

    static ListenerConfig rimmed_listeners();

    // The pieces in the rim area, asked of the selector without telling them.
    virtual engine::Value rim_area() = 0;
    // The pieces overlapping a square of that side centred on this piece.
    engine::Value box_area(double side);
    engine::Value ask_selector();
    // The value this piece itself stores (a component may hold the same name).
    engine::Value own(std::string_view name);

    void before_set_layers(Message& message);

    void on_rim_test(Message& message);
    void on_rim_hit(Message& message);
    void on_trigger_indicate(Message& message);
    void on_layer_hit(Message& message);
    void on_obstacle_reset(Message& message);

    // A rim hit is pending: a removal that started beside this piece.
    bool n_remove_triggered_ = false;

private:
    const Name* break_cue_;
};
