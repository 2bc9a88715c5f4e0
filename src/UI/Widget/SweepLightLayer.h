#pragma once
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// Light drawn only inside a picture's shape: the bar that sweeps over the hub's gold and jewel
// icons, and the white veil of a pressed button. The layer sits at the picture's centre; each
// effect is clipped to the stencil's box centred on the layer's origin.
class SweepLightLayer : public engine::Layer {
public:
    static constexpr double kWhiteAlpha = 0.3;

    static engine::Ptr<SweepLightLayer> create() { return engine::make<SweepLightLayer>(); }

    // An endless bar of half-width w, turned rho degrees clockwise, in the colour (RGBA
    // fractions 0..1), crossing the stencil in move_time seconds, then resting pause seconds.
    void generate_sweep(engine::Sprite* stencil, double half_width, double rho, const double color[4],
                        double move_time, double pause);
    // A white veil (alpha 0.3) over the stencil's shape.
    void add_whiting(engine::Sprite* stencil);
};
