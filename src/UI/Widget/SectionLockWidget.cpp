/*
 * Loads the padlock's layout, holds its timeline on the opening frames and lets unlock play the
 * animation, whose end event runs the callback if one is set by then.
 */
#include "UI/Widget/SectionLockWidget.h"

#include "engine/ui/LayoutReader.h"

SectionLockWidget::SectionLockWidget() {
    set_name("SectionLockWidget");
    auto layout = engine::LayoutReader::load(kLayout);
    layout_ = layout.root;
    timeline_ = layout.timeline;
    add_child(layout_.get(), 1);
    timeline_->set_frame_event_callback([this](const std::string& name, int) {
        if (name == "section_lock_end" && unlock_callback_) unlock_callback_();
    });
    timeline_->play_range(0, 1, false);
}

void SectionLockWidget::unlock() { timeline_->play("section_lock", false); }
