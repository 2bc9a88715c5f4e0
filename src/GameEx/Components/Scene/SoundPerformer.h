#pragma once
#include "GameEx/Foundations/GameObject.h"

// The game play's sound effects and praise voices: one audio key for each scene message it
// knows, played through the music manager's conflict window. It changes no game state.
class SoundPerformer : public GameObject {
public:
    static constexpr int kMaxVoices = 8;
    static constexpr double kRankGate = 0.2;

    SoundPerformer();
    // The key a removed piece plays, by its tags; empty for pieces that play nothing.
    static const char* removal_key(const GameObject& piece);
    bool rank_playing() const { return n_rank_playing_; }

private:
    void on_remove_sugar(Message& m);
    void on_link_selected(Message& m);
    void on_do_rank(Message& m);
    void on_fixed_key(Message& m);

    bool n_rank_playing_ = false;
};
