#pragma once
#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

// The padlock over a locked section of the world map: closed when made, and opened once by its
// "section_lock" animation, whose end ("section_lock_end") runs the unlock callback.
class SectionLockWidget : public engine::Node {
public:
    static constexpr const char* kLayout = "section_lock.csb";
    static engine::Ptr<SectionLockWidget> create() { return engine::make<SectionLockWidget>(); }
    SectionLockWidget();

    void unlock();
    void set_unlock_callback(std::function<void()> callback) { unlock_callback_ = std::move(callback); }

private:
    engine::Ptr<engine::Widget> layout_;
    engine::Ptr<engine::Timeline> timeline_;
    std::function<void()> unlock_callback_;
};
