/*
 * Files listeners by event name and calls them in the order they were added, either at once or
 * when a cached event is popped. Both ways end in deliver, so a cached event reaches the listeners
 * registered when it is popped, not those present when it was fired.
 */
#include "GameEx/Foundations/EventDispatcher.h"

#include <algorithm>

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& event, Listener listener,
                                                              const engine::Value& target) {
    // Ids are counted across all events and do not tell the event's name, so removal by id
    // searches every list.
    const ListenerId id = next_id_++;
    listeners_[event].push_back({id, std::move(listener), target});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& [name, entries] : listeners_)
        std::erase_if(entries, [&](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListenersForTarget(const engine::Value& target) {
    for (auto& [name, entries] : listeners_)
        std::erase_if(entries, [&](const Entry& e) { return !e.target.is_nil() && e.target == target; });
}

void EventDispatcher::fireEvent(const std::string& event, const engine::Value& param, Mode mode) {
    if (mode == Mode::CACHED) {
        cached_.emplace_back(event, param);
        return;
    }
    deliver(event, param);
}

bool EventDispatcher::popCachedEvent() {
    if (cached_.empty()) return false;
    auto [event, param] = std::move(cached_.front());
    // Taken off the queue before delivery, so a listener may itself fire or pop cached events.
    cached_.pop_front();
    deliver(event, param);
    return true;
}

void EventDispatcher::deliver(const std::string& event, const engine::Value& param) {
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return;
    // Listeners may add or remove listeners: call the ones registered now, if still there.
    const std::vector<Entry> snapshot = it->second;
    for (const Entry& e : snapshot) {
        // Looked up again for each entry, since the listener before it may have changed the lists.
        // One removed during this round is skipped, and one added waits for the next event.
        const auto& live = listeners_[event];
        if (std::none_of(live.begin(), live.end(), [&](const Entry& l) { return l.id == e.id; })) continue;
        e.listener(e.target, param);
    }
}
