#pragma once
#include "engine/ui/Widget.h"

namespace engine {

// A disc filled clockwise from twelve o'clock to a percentage (cool-downs, charge gauges), in the
// widget's colour, inside the widget's box.
class RadialProgress : public Widget {
public:
    static Ptr<RadialProgress> create(double percent = 0);

    // Clamped to 0..100.
    void set_percent(double p);
    double percent() const { return percent_; }
    // The filled sector's outline in node space: the centre, then points along the arc.
    std::vector<Vec2> sector() const;

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    double percent_ = 0;
};

}  // namespace engine
