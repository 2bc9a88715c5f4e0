#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// Decides from the link being drawn which special piece it will leave ("CrossSugar" for four
// pieces that close a loop, "BombSugar" for six or seven, "LightningSugar" for eight or more,
// else "None"), announces it for the preview, and makes it at the last linked piece's place once
// the link's removal is over. A cancelled link leaves nothing decided.
class LinkGenerator : public GameObject {
public:
    static constexpr double kCrossCheckInterval = 0.1;
    LinkGenerator();
    ~LinkGenerator() override;

    const std::string& kind() const { return s_kind_; }
    // Whether the four pieces can be ringed with every neighbour within the threshold.
    static bool reach_cross_condition(const engine::Value& list, double threshold);

private:
    void on_condition(Message& message);
    void on_generate(Message& message);
    void on_link_finish(Message& message);
    void on_link_cancel(Message& message);
    void on_destroy(Message& message);
    void decide(const std::string& kind);
    void start_cross_checker();
    void stop_cross_checker();

    std::string s_kind_ = "None";
    engine::Value t_loop_;
};
