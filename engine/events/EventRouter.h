#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;

struct EventCustom {
    std::string name;
    Value data;  // the sender's payload (a table with "name" and "param" for triggered events)
};

struct Touch {
    int id = 0;
    Vec2 location;        // design coordinates, y up
    Vec2 start_location;
    Vec2 previous_location;
};

// One-by-one touch listener bound to a node. A listener that answers true to began claims the
// touch and receives its moves and end; with swallow on, listeners behind it never see it.
struct TouchListener {
    std::function<bool(const Touch&)> on_began;
    std::function<void(const Touch&)> on_moved;
    std::function<void(const Touch&)> on_ended;
    std::function<void(const Touch&)> on_cancelled;
    bool swallow = false;
    bool enabled = true;
};

// Custom events by name, touches in scene-graph order (the node drawn last is asked first), and
// the back key. Every callback runs guarded.
class EventRouter {
public:
    using ListenerId = unsigned long;
    using CustomCallback = std::function<void(EventCustom&)>;

    // owner (optional): the listener goes when owner's listeners are removed.
    ListenerId add_custom_listener(const std::string& name, CustomCallback cb, const Node* owner = nullptr);
    void dispatch_custom(const std::string& name, const Value& data = Value());
    void dispatch_custom(EventCustom& event);
    // Whether a dispatch of that name would reach anyone: a caller can skip making its data.
    bool has_custom_listener(std::string_view name) const;
    // Every listener in place, of any kind.
    std::size_t listener_count() const;

    ListenerId add_touch_listener(Node* node, TouchListener listener);
    TouchListener* touch_listener(ListenerId id);

    // Back key: the newest listener whose node is running is called.
    ListenerId add_back_key_listener(std::function<void()> cb, const Node* owner = nullptr);
    // Return key and typed text: likewise the newest listener whose node is running (a focused
    // text field listens while it has the focus).
    ListenerId add_return_key_listener(std::function<void()> cb, const Node* owner = nullptr);
    ListenerId add_text_listener(std::function<void(const std::string&)> cb, const Node* owner = nullptr);
    // The delete key of a focused text field, found the same way.
    ListenerId add_delete_key_listener(std::function<void()> cb, const Node* owner = nullptr);
    // Sees every key and text before the listeners do: "back", "return", "delete", or "text"
    // with the text (a recorder of the session's input). Null: none.
    using KeyObserver = std::function<void(const std::string& key, const std::string& text)>;
    void set_key_observer(KeyObserver observer) { key_observer_ = std::move(observer); }

    // A listener goes by the id its owner was given; nobody removes another's by name.
    void remove_listener(ListenerId id);
    void remove_listeners_for(const Node* owner);

    // Input from the backend (or a test).
    void touch_began(int id, Vec2 location);
    void touch_moved(int id, Vec2 location);
    void touch_ended(int id, Vec2 location);
    void touch_cancelled(int id);
    void back_key();
    void return_key();
    // Backspace: deletes in a focused text field, else it is the back key.
    void backspace_key();
    void text_input(const std::string& utf8);
    void clear();

private:
    enum class Kind { Custom, Touch, BackKey, ReturnKey, DeleteKey, Text };
    struct Listener {
        ListenerId id = 0;
        Kind kind = Kind::Custom;
        std::string name;
        CustomCallback custom;
        TouchListener touch;
        std::function<void()> back;  // the back, return and delete keys
        std::function<void(const std::string&)> text;
        const Node* owner = nullptr;
        bool removed = false;
    };
    struct Claim {
        int touch_id;
        ListenerId listener;
        Touch touch;
    };
    Listener* find(ListenerId id);
    ListenerId add(Listener listener);
    // A listener of one of the keys (back, return, delete).
    ListenerId add_key(Kind kind, std::function<void()> cb, const Node* owner);
    std::vector<ListenerId> touch_order();
    void finish_touch(int id, Vec2 location, bool cancelled);
    void purge();
    // The newest listener of the kind whose node is running; null when none.
    Listener* newest(Kind kind);
    // A key press: the observer, then the newest listener of the kind.
    void press(Kind kind, const char* key);
    KeyObserver key_observer_;

    std::vector<Listener> listeners_;
    std::vector<Claim> claims_;
    ListenerId next_id_ = 1;
    int depth_ = 0;
};

}  // namespace engine
