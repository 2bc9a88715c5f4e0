#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The coconut's look: a shell that plays one crumble of 0.3 s for every lost layer. Its own timer
// (every 0.033 s) holds the scene's action barrier while crumbles are queued, asks the scene for
// the crumble sound every 0.3 s, and at its end either ends the coconut's removal or releases the
// barrier.
class CocoSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    CocoSugarVisual();
    ~CocoSugarVisual() override;

    double time_left() const { return n_time_left_; }
    bool timer_running() const { return b_timer_; }

private:
    void after_set_radius(Message& message);
    void on_layer_reduce(Message& message);
    void on_remove_started(Message& message);
    void on_reset(Message& message);
    void on_exit(Message& message);
    void on_destroy(Message& message);
    void tick();
    void end_timer();

    double n_time_left_ = 0;
    double n_sound_ = 0;
    bool b_timer_ = false;
    bool b_remove_pending_ = false;
};
