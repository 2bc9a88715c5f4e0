/*
 * Shows one line of text while an animation plays, then removes itself. The constructor starts the
 * animation, and its end event reaches on_frame_event, which calls close_self, so no timer is
 * involved.
 */
#include "UI/Layer/WarningLayer.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

WarningLayer::WarningLayer() : ModalLayer("WarningLayer", "warning.csb", "warning", Touches::PassOn) {
    image_dia_ = widget_as<engine::ImageView>("node/image_dia");
    text_warning_ = widget_as<engine::Text>("node/image_dia/text_warning");
    timeline()->play("warning", false);
}

void WarningLayer::show_on(engine::Node* scene, const std::string& text) {
    if (!scene) return;
    auto toast = create();
    toast->set_text_string(text);
    scene->add_child(toast.get(), kSceneZOrder);
}

void WarningLayer::set_text_string(const std::string& text) { text_warning_->set_string(text); }

void WarningLayer::on_frame_event(const std::string& name) {
    if (name == "warning_end") close_self();
}

void WarningLayer::close_self() {
    // The end event and an outside caller can both get here; begin_close decides whether the
    // removal goes ahead.
    if (begin_close()) remove_self();
}
