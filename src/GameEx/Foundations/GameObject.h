#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameEx/Foundations/Category.h"
#include "GameEx/Foundations/HookTable.h"
#include "GameEx/Foundations/Message.h"
#include "GameEx/Foundations/Name.h"
#include "GameEx/Foundations/NameTable.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/StringHash.h"
#include "engine/scene/Node.h"

class LevelSession;
struct GameGlobals;

// One listener pair per message name; either handler may be absent.
struct ListenerRecord {
    Handler before = nullptr;
    Handler after = nullptr;
};

struct ListenerRow {
    Name name;
    ListenerRecord record;
};

struct PropertyRow {
    Name name;
    engine::Value value;  // the default; a table is copied per object
};

using ListenerConfig = std::vector<ListenerRow>;
using PropertyConfig = std::vector<PropertyRow>;

// Everything that takes part in the play of a level: a scene-graph node with named components
// (game objects themselves), named properties read and written by tunnelled "get" and "set"
// messages, one listener record per message name, and a set of tags.
//
// A derived class constructs in this order: use_hooks(its HookTable), its own fields, its
// components (from the object factory, under fixed names), its tags, then
// register_listeners_with_config(LISTENER_CONFIG) and, last, register_properties_with_config(
// PROPERTY_CONFIG). Property hooks ("before_get_", "before_set_", "after_get_", "after_set_" plus
// the property name) are looked up by name in the object's HookTable, so a derived class's hook
// replaces its base's; while a base constructor runs, the base's table is in force, as with any
// virtual call made from a constructor.
class GameObject : public engine::Node {
public:
    class PropertyHolder {
    public:
        engine::Value x_value;  // nil until the first write has completed

    private:
        friend class GameObject;
        // Hooks found for the table in force, refreshed when the object's table changes.
        const HookTable* resolved_for_ = nullptr;
        HookTable::PropertyHooks hooks_;
    };

    GameObject();
    ~GameObject() override;
    // Game objects alive in the process (main thread only): what a level leaves behind shows here.
    static std::size_t live_count() { return live_; }
    static engine::Ptr<GameObject> create() { return engine::make<GameObject>(); }

    // One empty object shared by the whole program, a placeholder in comparisons.
    static GameObject* C_EMPTY_COMPONENT();
    static const HookTable& hook_table();

    // ---- components ----
    // Retains the component, makes this its owner, sends it "assemble" (direct), then files it;
    // a component already filed under the name is displaced without any message and released.
    void add_component(GameObject* component, const Name& name, int priority = 0);
    // Sends "disassemble" (direct), unfiles, clears the owner, releases. Unknown names: nothing.
    void remove_component(const Name& name);
    GameObject* get_component(const Name& name) const;
    void remove_all_components();
    // The owning game object while this one is a component.
    GameObject* owner() const { return c_parent_; }
    // The priority this object was filed under as a component.
    int prior() const { return prior_; }

    // ---- properties ----
    // Files a holder (replacing one of that name), then writes the default through set().
    void add_property(const Name& name, const engine::Value& default_value);
    // Drops the holder and its value; no message.
    void remove_property(const Name& name);
    // The holder when this object itself holds the property.
    PropertyHolder* get_property(const Name& name);
    // The answer of a tunnelled "get": the last holder on the path wins, this object's
    // after_get_ hook has the final word; nil when nobody holds it.
    engine::Value get(const Name& name);
    // A tunnelled "set": every holder on the path runs its hooks and stores the value.
    void set(const Name& name, const engine::Value& value);

    // ---- messages ----
    // Synchronous delivery: before-handler, then (tunnelled only) every component by priority
    // depth first, then after-handler. Answers come back inside the message.
    void send_message(Message& message);
    void send_message(const engine::Ptr<Message>& message) { send_message(*message); }
    void set_event_listener(const Name& name, ListenerRecord record);
    std::optional<ListenerRecord> get_event_listener(const Name& name) const;
    void remove_event_listener(const Name& name);
    void register_listeners_with_config(const ListenerConfig& rows);
    void register_properties_with_config(const PropertyConfig& rows);

    // ---- tags and filters ----
    Category& get_category() { return c_category_; }
    const Category& get_category() const { return c_category_; }
    bool category_filter(const engine::Value& expression) const;
    bool property_filter(const engine::Value& expression);

    // The named methods of this object's class (hooks, and handlers that data names).
    const HookTable& get_hooks() const { return *hooks_; }

    // The class key the object factory made this object under; empty for objects made directly.
    const std::string& class_key() const { return s_class_key_; }
    void set_class_key(const std::string& key) { s_class_key_ = key; }

    // ---- its level ----
    // The level session the object was made in: its factory's, or for an object made directly
    // (a component built in place, a test's piece) the session running at its birth. Null once
    // that session has ended, and for objects made outside any level.
    LevelSession* session() const { return session_ ? *session_ : nullptr; }
    // The session, which must still run; an ERROR_ASSERT naming the class key otherwise.
    LevelSession& level() const;
    // The session's shared record; once it has ended, an empty record that forgets what is written.
    GameGlobals& globals() const;
    // The session's game scene, or null.
    GameObject* game_scene() const;

    // The position in world space; needs a scene-graph parent.
    engine::Vec2 getPositionWorld() const;
    // Removes every component, then sends this object "destroy" (direct).
    void destroy();

    // ---- lives ----
    // The current life, shared with every handle made during it.
    ObjectLife* life() const { return life_; }
    // How many lives ended before this one (the pool's take-backs).
    unsigned generation() const { return life_->generation(); }
    // Ends the current life and starts the next: handles made so far answer null. The pool calls
    // it when it takes the object back.
    void end_life();

protected:
    void use_hooks(const HookTable& table) { hooks_ = &table; }

private:
    struct ComponentSlot {
        Name name;
        engine::Ptr<GameObject> component;  // null once removed during a delivery
        int priority = 0;
    };

    void tunnel(Message& message);
    // Whether a tunnelled message can do anything in this object or its components: a listener
    // for its name, or for "get" and "set" a holder of the property (or a listener of its own in
    // their place). Answers are kept until the listeners, holders or components below change.
    bool reached_by(const Message& message);
    bool reached_by(const Name& name, const Name* property);
    // Whether a tunnelled message reaches any of the components (the first level answers for
    // them all): a piece's components hold few of its properties, so most of its gets stop here.
    bool reaches_components(const Message& message);
    // The answers below hold while reach_epoch_ is shape_epoch_; dropped, all of them, otherwise.
    void check_reach_epoch();
    static const Name* property_of(const Message& message);
    bool acts_on_property_message() const;
    // This object's listeners, holders or components changed: its answers and its owners' go.
    void reshaped();
    bool files(const GameObject* component) const;
    void settle_components();
    void unfile(const Name& name);
    ComponentSlot* find_slot(const Name& name);
    PropertyHolder* find_holder(const Name& name);
    void resolve_hooks(PropertyHolder& holder, const Name& name) const;

    void after_set_category(Message& message);
    static void on_get_before(GameObject& self, Message& message);
    static void on_get_after(GameObject& self, Message& message);
    static void on_set_before(GameObject& self, Message& message);
    static void on_set_after(GameObject& self, Message& message);

    // By priority, then filing order. Slots filed during a delivery wait at the end, and slots
    // emptied during one stay, until the outermost delivery ends.
    std::vector<ComponentSlot> t_components_;
    NameTable<std::unique_ptr<PropertyHolder>> t_named_properties_;
    NameTable<ListenerRecord> t_event_listeners_;
    Category c_category_;
    std::string s_class_key_;
    GameObject* c_parent_ = nullptr;
    int prior_ = 0;
    const HookTable* hooks_ = nullptr;
    ObjectLife* life_ = nullptr;
    std::shared_ptr<LevelSession*> session_;
    unsigned properties_epoch_ = 0;  // bumped when a holder is added or dropped
    static inline std::size_t live_ = 0;
    NameTable<unsigned char> reached_by_name_, reached_by_property_;  // 1: reached
    NameTable<unsigned char> components_reached_by_name_, components_reached_by_property_;
    unsigned reach_epoch_ = 0;        // the answers hold while it is shape_epoch_
    static inline unsigned shape_epoch_ = 1;  // moved on when a change may reach any object
    bool filed_twice_ = false;        // once a component of two owners at a time, whose answers it sways
    int tunnelling_ = 0;             // nesting of deliveries walking the components
    bool components_unsettled_ = false;
};

template <class T>
ObjectHandle<T>::ObjectHandle(T* object) : life_(object ? object->life() : nullptr) {
    if (life_) life_->retain();
}
