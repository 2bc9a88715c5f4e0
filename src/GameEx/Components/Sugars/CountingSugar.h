#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// What the obstacles that weigh their hits have in common (coconut, gift box): a static circle
// whose rim area reaches 50 beyond its radius; a link or lightning removal counts
// "accumulate_normal" for every removed piece in that area and hits once when it ends, with the
// source "normal"; a hit of the Lunet skill ("lunet") weighs "accumulate_lunet", any other hit
// "accumulate_special". A fence does not stop the count, nor the hit. Every hit forces "normal".
//
// A kind adds its visual, calls build() and then registers its own properties.
class CountingSugar : public BaseSugar {
public:
    // The weight of the removed pieces of the list that lie in the rim area.
    double remove_in_range(const engine::Value& list);

protected:
    CountingSugar() = default;
    // States (with "lock"), collider and selector, the tags "fracture", the kind and "rimmed",
    // and the listeners; the kind's own rows follow.
    void build(const char* kind, ListenerConfig own_rows);

    // Takes a hit of this weight; the state is forced to "normal" afterwards.
    virtual void take_hit(double weight) = 0;

    // The weight of the pending rim hit; 0 when none is pending.
    double n_remove_counter_ = 0;

private:
    void on_rim_count(Message& message);
    void on_rim_hit(Message& message);
    void on_trigger_indicate(Message& message);
    void on_hit(Message& message);
};
