#pragma once
#include <vector>

#include "GameEx/Foundations/GameObject.h"

// Draws the player's link: one line segment between each pair of neighbouring pieces, in the
// scene's animation layer, following the pieces every 0.033 s, with a pulse running along the
// line one segment every "animation_move_interval".
class LinkVisual : public GameObject {
public:
    static constexpr double kRefreshInterval = 0.033;
    static constexpr int kSegmentZOrder = 99;

    LinkVisual();
    ~LinkVisual() override;

    const std::vector<engine::Ptr<engine::Node>>& segments() const { return t_segments_; }

private:
    void on_update_visual(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void refresh();
    void pulse(double dt);

    engine::Value t_chain_ = engine::Value::table();
    std::vector<engine::Ptr<engine::Node>> t_segments_;
    int n_pulse_index_ = 0;
    double n_pulse_timer_ = 0;
};
