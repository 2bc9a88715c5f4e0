#include "TouchRecorder.h"

#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

TouchRecorder::TouchRecorder(std::function<double()> clock) : clock_(std::move(clock)), node_(engine::Node::create()) {
    engine::TouchListener listener;
    listener.swallow = false;
    listener.on_began = [this](const engine::Touch& t) {
        note(TouchScript::Kind::Down, t.location);
        return true;
    };
    listener.on_moved = [this](const engine::Touch& t) { note(TouchScript::Kind::Move, t.location); };
    listener.on_ended = [this](const engine::Touch& t) { note(TouchScript::Kind::Up, t.location); };
    listener.on_cancelled = [this](const engine::Touch& t) { note(TouchScript::Kind::Cancel, t.location); };
    engine::Director::instance().event_dispatcher().add_touch_listener(node_.get(), std::move(listener));
}

TouchRecorder::~TouchRecorder() { node_->remove_from_parent(); }

void TouchRecorder::attach(engine::Node* scene) {
    node_->remove_from_parent();
    if (scene) scene->add_child(node_.get(), kZOrder);
}

void TouchRecorder::note(TouchScript::Kind kind, const engine::Vec2& p) { script_.add({clock_(), kind, p}); }

bool TouchRecorder::save(const std::string& file) const {
    if (engine::FileUtils::write_file_atomic(file, script_.text())) return true;
    engine::log("touch recorder: cannot write " + file);
    return false;
}
