/*
 * Whether a touch is claimed is decided by reading enabled_ at the moment it begins, so setEnabled
 * takes effect from the next touch without registering the listener again.
 */
#include "UI/Layer/MaskLayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/Panel.h"

MaskLayer::MaskLayer() {
    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [this](const engine::Touch&) { return enabled_; };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

void MaskLayer::init_background(engine::Rgba color) {
    auto background = engine::Panel::create();
    background->set_anchor_point(engine::Vec2(0, 0));
    background->set_content_size(content_size());
    background->set_background(color);
    add_child(background.get());
}
