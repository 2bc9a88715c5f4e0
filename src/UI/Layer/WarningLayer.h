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
// A new scene's own toast goes straight onto it instead (WarningLayer::show_on).
// At its end (or close_self) it takes its own entry off the layer stack, if it has one, and
// leaves the scene at once.
class WarningLayer : public ModalLayer {
public:
    // Toasts added straight to a scene stand above its dialogs (10), below the server-wait mask.
    static constexpr int kSceneZOrder = 999;

    WarningLayer();
    static engine::Ptr<WarningLayer> create() { return engine::make<WarningLayer>(); }
    // A toast straight on a scene, off the layer stack: a new hub's word after a sign-in or a
    // restored archive stays readable above the sign-in board that hub opens by itself.
    static void show_on(engine::Node* scene, const std::string& text);

    void set_text_string(const std::string& text);
    engine::Text* text_warning() const { return text_warning_; }

    void close_self() override;

protected:
    void on_frame_event(const std::string& name) override;

private:
    engine::ImageView* image_dia_ = nullptr;
    engine::Text* text_warning_ = nullptr;
};
