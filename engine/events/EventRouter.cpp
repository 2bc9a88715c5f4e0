#include "engine/events/EventRouter.h"

#include <algorithm>
#include <functional>

#include "engine/base/Guard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

EventRouter::Listener* EventRouter::find(ListenerId id) {
    for (auto& l : listeners_)
        if (l.id == id && !l.removed) return &l;
    return nullptr;
}

EventRouter::ListenerId EventRouter::add(Listener listener) {
    listener.id = next_id_++;
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
}

EventRouter::ListenerId EventRouter::add_custom_listener(const std::string& name, CustomCallback cb,
                                                                 const Node* owner) {
    Listener l;
    l.kind = Kind::Custom;
    l.name = name;
    l.custom = std::move(cb);
    l.owner = owner;
    return add(std::move(l));
}

void EventRouter::dispatch_custom(const std::string& name, const Value& data) {
    EventCustom e{name, data};
    dispatch_custom(e);
}

void EventRouter::dispatch_custom(EventCustom& event) {
    std::vector<ListenerId> ids;
    for (auto& l : listeners_)
        if (!l.removed && l.kind == Kind::Custom && l.name == event.name) ids.push_back(l.id);
    ++depth_;
    for (ListenerId id : ids) {
        Listener* l = find(id);
        if (!l) continue;
        CustomCallback cb = l->custom;  // the listener may remove itself while running
        guarded(event.name.c_str(), [&] { cb(event); });
    }
    --depth_;
    purge();
}

bool EventRouter::has_custom_listener(std::string_view name) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return !l.removed && l.kind == Kind::Custom && l.name == name; });
}

std::size_t EventRouter::listener_count() const {
    return std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.removed; });
}

EventRouter::ListenerId EventRouter::add_touch_listener(Node* node, TouchListener listener) {
    Listener l;
    l.kind = Kind::Touch;
    l.touch = std::move(listener);
    l.owner = node;
    return add(std::move(l));
}

TouchListener* EventRouter::touch_listener(ListenerId id) {
    Listener* l = find(id);
    return l && l->kind == Kind::Touch ? &l->touch : nullptr;
}

EventRouter::ListenerId EventRouter::add_key(Kind kind, std::function<void()> cb, const Node* owner) {
    Listener l;
    l.kind = kind;
    l.back = std::move(cb);
    l.owner = owner;
    return add(std::move(l));
}

EventRouter::ListenerId EventRouter::add_back_key_listener(std::function<void()> cb, const Node* owner) {
    return add_key(Kind::BackKey, std::move(cb), owner);
}

EventRouter::ListenerId EventRouter::add_return_key_listener(std::function<void()> cb, const Node* owner) {
    return add_key(Kind::ReturnKey, std::move(cb), owner);
}

EventRouter::ListenerId EventRouter::add_delete_key_listener(std::function<void()> cb, const Node* owner) {
    return add_key(Kind::DeleteKey, std::move(cb), owner);
}

EventRouter::ListenerId EventRouter::add_text_listener(std::function<void(const std::string&)> cb, const Node* owner) {
    Listener l;
    l.kind = Kind::Text;
    l.text = std::move(cb);
    l.owner = owner;
    return add(std::move(l));
}

void EventRouter::remove_listener(ListenerId id) {
    for (auto& l : listeners_)
        if (l.id == id) l.removed = true;
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.listener == id; }),
                  claims_.end());
    purge();
}

void EventRouter::remove_listeners_for(const Node* owner) {
    if (!owner) return;
    for (auto& l : listeners_)
        if (l.owner == owner) {
            l.removed = true;
            ListenerId id = l.id;
            claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                         [&](const Claim& c) { return c.listener == id; }),
                          claims_.end());
        }
    purge();
}

void EventRouter::purge() {
    if (depth_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.removed; }),
                     listeners_.end());
}

// Touch listeners in the order they are asked: the node visited last in drawing order first.
std::vector<EventRouter::ListenerId> EventRouter::touch_order() {
    std::vector<const Node*> visit;
    std::function<void(Node*)> walk = [&](Node* n) {
        n->sort_children();
        const auto& kids = n->children();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) walk(kids[i].get());
        visit.push_back(n);
        for (; i < kids.size(); ++i) walk(kids[i].get());
    };
    Director& d = Director::instance();
    if (d.running_scene()) walk(d.running_scene());
    if (d.notification_node()) walk(d.notification_node());
    std::vector<ListenerId> out;
    for (auto it = visit.rbegin(); it != visit.rend(); ++it) {
        for (auto l = listeners_.rbegin(); l != listeners_.rend(); ++l)
            if (!l->removed && l->kind == Kind::Touch && l->owner == *it) out.push_back(l->id);
    }
    return out;
}

void EventRouter::touch_began(int id, Vec2 location) {
    Touch t;
    t.id = id;
    t.location = t.start_location = t.previous_location = location;
    ++depth_;
    for (ListenerId lid : touch_order()) {
        Listener* l = find(lid);
        if (!l || !l->touch.enabled || !l->touch.on_began) continue;
        const Node* owner = l->owner;
        if (!owner->is_running() || Director::instance().scheduler().is_target_paused(owner)) continue;
        bool claimed = false;
        auto began = l->touch.on_began;
        // A dialog that closes on the touch (its listener gone with it) still keeps the touch
        // from the nodes below.
        bool swallow = l->touch.swallow;
        guarded("touch began", [&] { claimed = began(t); });
        if (!claimed) continue;
        if (Listener* still = find(lid)) {
            claims_.push_back({id, lid, t});
            swallow = still->touch.swallow;
        }
        if (swallow) break;
    }
    --depth_;
    purge();
}

void EventRouter::touch_moved(int id, Vec2 location) {
    std::vector<Claim> claims = claims_;
    ++depth_;
    for (auto& c : claims_) {
        if (c.touch_id != id) continue;
        c.touch.previous_location = c.touch.location;
        c.touch.location = location;
    }
    for (auto& c : claims) {
        if (c.touch_id != id) continue;
        Listener* l = find(c.listener);
        if (!l || !l->touch.on_moved) continue;
        Touch t = c.touch;
        t.previous_location = t.location;
        t.location = location;
        auto moved = l->touch.on_moved;
        guarded("touch moved", [&] { moved(t); });
    }
    --depth_;
    purge();
}

void EventRouter::finish_touch(int id, Vec2 location, bool cancelled) {
    std::vector<Claim> claims;
    for (auto& c : claims_)
        if (c.touch_id == id) claims.push_back(c);
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touch_id == id; }),
                  claims_.end());
    ++depth_;
    for (auto& c : claims) {
        Listener* l = find(c.listener);
        if (!l) continue;
        Touch t = c.touch;
        t.previous_location = t.location;
        if (!cancelled) t.location = location;
        auto cb = cancelled ? l->touch.on_cancelled : l->touch.on_ended;
        if (cb) guarded(cancelled ? "touch cancelled" : "touch ended", [&] { cb(t); });
    }
    --depth_;
    purge();
}

void EventRouter::touch_ended(int id, Vec2 location) { finish_touch(id, location, false); }
void EventRouter::touch_cancelled(int id) { finish_touch(id, Vec2(), true); }

EventRouter::Listener* EventRouter::newest(Kind kind) {
    for (auto l = listeners_.rbegin(); l != listeners_.rend(); ++l) {
        if (l->removed || l->kind != kind) continue;
        if (l->owner && !l->owner->is_running()) continue;
        return &*l;
    }
    return nullptr;
}

void EventRouter::press(Kind kind, const char* key) {
    if (key_observer_) key_observer_(key, "");
    Listener* l = newest(kind);
    if (!l) return;
    auto cb = l->back;
    ++depth_;
    guarded(kind == Kind::BackKey ? "back key" : kind == Kind::ReturnKey ? "return key" : "delete key", cb);
    --depth_;
    purge();
}

void EventRouter::back_key() { press(Kind::BackKey, "back"); }

void EventRouter::return_key() { press(Kind::ReturnKey, "return"); }

void EventRouter::backspace_key() {
    if (newest(Kind::DeleteKey)) press(Kind::DeleteKey, "delete");
    else back_key();
}

void EventRouter::text_input(const std::string& utf8) {
    if (key_observer_) key_observer_("text", utf8);
    Listener* l = newest(Kind::Text);
    if (!l) return;
    auto cb = l->text;
    ++depth_;
    guarded("text input", [&] { cb(utf8); });
    --depth_;
    purge();
}

void EventRouter::clear() {
    listeners_.clear();
    claims_.clear();
    key_observer_ = nullptr;
}

}  // namespace engine
