#pragma once
#include "engine/scene/Sprite.h"

namespace engine {

// A picture drawn in grey: each channel 0.4 x (r + g + b) of the source, alpha kept, whatever the
// node's own colour and opacity, so it neither tints nor fades with what it covers. The grey copy
// of a real picture is made once into the writable directory's cache. A missing
// picture draws the stand-in panel in a dark grey of the source colour it stands for (dark_of),
// so a pale or white button still looks darkened; without a file it draws nothing of its own.
class GreySprite : public Sprite {
public:
    static Ptr<GreySprite> create(const std::string& file = "", Color3 source = Color3{255, 255, 255});

    static Color3 grey_of(const Color3& c);
    // The stand-in's dark look: seven tenths of the colour's brightness, in grey.
    static Color3 dark_of(const Color3& c);
    // The colour that the stand-in of the source picture is drawn in.
    void set_source_color(const Color3& c) { source_ = c; }

    // The grey copy of the picture (cached in the writable directory), or empty without one.
    const std::string& grey_path();

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    Color3 source_{255, 255, 255};
    std::string grey_for_, grey_;
};

}  // namespace engine
