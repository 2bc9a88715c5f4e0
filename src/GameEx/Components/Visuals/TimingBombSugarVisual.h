#pragma once
#include <string>

#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of a timing bomb: a bomb body in the bomb's colour with a two-digit countdown in
// front. The count comes down by one at every "reduce_count" (never below 0); the decrement that
// lands on 5 sets the body blinking and tells the scene "timingbomb_ready". Scaled to radius / 64.
class TimingBombSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    TimingBombSugarVisual();

    int displayed_count() const { return n_count_; }
    // "zhadan" while calm, "shan" once blinking.
    const std::string& body_state() const { return s_state_; }
    engine::SkeletonNode* digit(int place) const { return place == 0 ? c_units_.get() : c_tens_.get(); }

private:
    void after_set_radius(Message& message);
    void after_set_color(Message& message);
    void after_set_count_down(Message& message);
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reduce_count(Message& message);
    void on_destroy(Message& message);
    void on_reset(Message& message);
    void redraw_digits();
    std::string color();

    engine::Ptr<engine::SkeletonNode> c_units_, c_tens_;
    std::string s_state_ = "zhadan";
    int n_count_ = 0;
    int n_owner_z_order_ = 0;
};
