#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GameEx/Foundations/StringHash.h"
#include "engine/base/Value.h"

// Listeners per event name, each with an optional target. An event fired at once reaches its
// listeners before fireEvent returns; a cached one waits for popCachedEvent.
class EventDispatcher {
public:
    enum class Mode { IMMEDIATE, CACHED };
    using ListenerId = unsigned long;
    // Called with the listener's target (nil when none) and the event's parameter.
    using Listener = std::function<void(const engine::Value& target, const engine::Value& param)>;

    ListenerId addEventListener(const std::string& event, Listener listener, const engine::Value& target = {});
    void removeEventListener(ListenerId id);
    // Drops every listener registered with that target.
    void removeEventListenersForTarget(const engine::Value& target);

    void fireEvent(const std::string& event, const engine::Value& param = {}, Mode mode = Mode::IMMEDIATE);
    // Delivers the oldest cached event; false when none waits.
    bool popCachedEvent();
    std::size_t cachedCount() const { return cached_.size(); }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        engine::Value target;
    };
    void deliver(const std::string& event, const engine::Value& param);

    StringMap<std::vector<Entry>> listeners_;
    std::deque<std::pair<std::string, engine::Value>> cached_;
    ListenerId next_id_ = 1;
};
