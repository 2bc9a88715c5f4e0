#pragma once
#include <string>
#include <vector>

#include "GameEx/Components/Sugars/BaseSugar.h"

// The flower: a static obstacle with one blade per colour it must collect ("volume"). A link or
// lightning removal beside it that brings a colour not yet collected fills one blade; when every
// blade is filled the flower is removed. Rimmed, but not "fracture": the areas of specials and
// items pass it over.
class FanSugar : public BaseSugar {
public:
    FanSugar();

    const std::vector<std::string>& colors() const { return t_colors_; }

private:
    void on_rim_color(Message& message);
    void on_rim_hit(Message& message);
    void on_fan_start_remove(Message& message);
    void on_fan_reset(Message& message);
    void fill();

    // The colour of the pending rim hit; empty when none is pending.
    std::string s_remove_color_;
    std::vector<std::string> t_colors_;
};
