#pragma once
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A bar filled to a percentage, from the left (or from the right). The bar's picture is drawn
// over the filled part, squeezed to its width (the renderer has no clip); a missing picture is
// drawn as a flat bar in the widget's colour.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    LoadingBar();
    static Ptr<LoadingBar> create(const std::string& file = "", double percent = 0);

    void load_texture(const std::string& file);
    const std::string& file() const { return renderer_->file(); }
    // Clamped to 0..100.
    void set_percent(double p);
    double percent() const { return percent_; }
    void set_direction(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    Ptr<Sprite> renderer_;
    double percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
