#pragma once
#include "UI/Layer/ModalLayer.h"

// The about panel ("about.csb"): what the layout says, and a close button; it opens and closes
// without animation.
class AboutLayer : public ModalLayer {
public:
    AboutLayer();
    static engine::Ptr<AboutLayer> create() { return engine::make<AboutLayer>(); }
};
