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

protected:
    // The look of one kind of line: the pooled key of its segments, how a new segment is made
    // ready, and how a segment joins two points; whether a pulse runs along it.
    struct Style {
        const char* segment_key;
        bool pulse;
    };
    explicit LinkVisual(const Style& style);
    virtual void prepare(engine::Node& segment);
    virtual void place(engine::Node& segment, const engine::Vec2& from, const engine::Vec2& to);

private:
    void on_update_visual(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void refresh();
    void pulse(double dt);

    Style style_;

    engine::Value t_chain_ = engine::Value::table();
    std::vector<engine::Ptr<engine::Node>> t_segments_;
    int n_pulse_index_ = 0;
    double n_pulse_timer_ = 0;
};
