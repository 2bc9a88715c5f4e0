#pragma once
#include <string>

#include "UI/Layer/ModalLayer.h"

namespace engine {
class ImageView;
class Text;
}  // namespace engine

// The toast ("warning.csb"): one line of text that shows for the length of its animation
// "warning" and goes away by itself. It never blocks: touches go on to what lies beneath.
//
//   auto toast = WarningLayer::create();
//   toast->set_text_string("购买成功");
//   LayerManager::getInstance().add_layer_to_scene(toast.get());
//
// At its end (or close_self) it takes its own entry off the layer stack, if it has one, and
// leaves the scene at once.
class WarningLayer : public ModalLayer {
public:
    static constexpr int kShareZOrder = 999;

    WarningLayer();
    static engine::Ptr<WarningLayer> create() { return engine::make<WarningLayer>(); }

    void set_text_string(const std::string& text);
    engine::Text* text_warning() const { return text_warning_; }

    void close_self() override;

protected:
    void on_frame_event(const std::string& name) override;

private:
    engine::ImageView* image_dia_ = nullptr;
    engine::Text* text_warning_ = nullptr;
};
