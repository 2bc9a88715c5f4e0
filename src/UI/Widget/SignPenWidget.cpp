/*
 * Loads a layout, adds its root as a child and plays its timeline once. callback_ is looked up
 * when the frame event fires, so it may be set after construction, until that event.
 */
#include "UI/Widget/SignPenWidget.h"

#include "engine/ui/LayoutReader.h"

SignPenWidget::SignPenWidget() {
    set_name("SignPenWidget");
    auto layout = engine::LayoutReader::load("sign_in_anim.csb");
    root_ = layout.root;
    timeline_ = layout.timeline;
    add_child(root_.get(), 1);
    timeline_->set_frame_event_callback([this](const std::string& name, int) {
        if (name == "sign_pen_end" && callback_) callback_();
    });
    timeline_->play("sign_pen", false);
}
