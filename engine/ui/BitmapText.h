#pragma once
#include "engine/ui/Text.h"

namespace engine {

// The layouts' bitmap-number text (counts, scores, prices). No bitmap font ships, so the digits
// are drawn from the design font in the widget's colour over a dark outline, which keeps them
// readable on any picture.
class BitmapText : public Text {
public:
    static Ptr<BitmapText> create(const std::string& text = "", double font_size = 40);

    void draw(Renderer& r, const Affine& world, int opacity) override;
};

}  // namespace engine
