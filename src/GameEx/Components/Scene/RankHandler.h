#pragma once
#include "GameEx/Foundations/GameObject.h"

// Praises big removals: counts the ordinary pieces ("normal", "timing_bomb", "random") removed
// since the round started and, when a link or special removal finishes with at least 10 of
// them, shows a banner over the board, asks for the spoken rank and holds the round 1.5 s.
class RankHandler : public GameObject {
public:
    struct Rank {
        const char* animation;  // of the banner skeleton
        const char* name;       // the voice's rank word
    };
    // The rank of a round that removed `count` pieces; null below 10.
    static const Rank* rank_for(int count);

    RankHandler();
    int counter() const { return c_remove_counter_; }

private:
    void on_round_start(Message& m);
    void on_remove_sugar(Message& m);
    void on_link_remove_finish(Message& m);
    void on_special_remove_finish(Message& m);
    void rank_check(engine::Vec2 position);

    int c_remove_counter_ = 0;
};
