#pragma once
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

// A full-screen touch blocker: while enabled, every touch that begins anywhere is claimed and
// swallowed, so nothing beneath it gets one. It draws nothing unless given a background.
class MaskLayer : public engine::Layer {
public:
    MaskLayer();
    static engine::Ptr<MaskLayer> create() { return engine::make<MaskLayer>(); }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Adds one full-screen layer of that colour as a child.
    void init_background(engine::Rgba color);

private:
    bool enabled_ = true;
};
