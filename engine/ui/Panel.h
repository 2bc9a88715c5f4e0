#pragma once
#include "engine/scene/Renderer.h"
#include "engine/ui/Widget.h"

namespace engine {

// A container widget, optionally filled with a flat colour (the dimmed background of a dialog).
class Panel : public Widget {
public:
    static Ptr<Panel> create() { return make<Panel>(); }

    void set_background(Rgba c) { background_ = c; filled_ = true; }
    bool filled() const { return filled_; }
    const Rgba& background() const { return background_; }

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    Rgba background_;
    bool filled_ = false;
};

}  // namespace engine
