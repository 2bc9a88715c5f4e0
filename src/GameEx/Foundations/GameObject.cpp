/*
 * Runs trees of game objects that act on each other through messages. send_message calls the
 * object's before listener, walks a tunnelling message through the components, then calls the
 * after listener. Properties take the same path: get and set send a PropertyParam down the tree,
 * so hooks and components can change the value on its way. To skip branches where nobody listens,
 * objects cache which messages reach them, and a change to listeners, properties or components has
 * to call reshaped to drop those answers.
 */
#include "GameEx/Foundations/GameObject.h"

#include <algorithm>

#include "GameEx/Components/Filters/CategoryFilter.h"
#include "GameEx/Components/Filters/PropertyFilter.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/Utils/Function.h"

namespace {
// A factory at work decides the session, even when another level is the running one; outside both
// the object gets no link.
std::shared_ptr<LevelSession*> birth_session() {
    if (ObjectFactory* factory = ObjectFactory::making()) return factory->session().link();
    if (LevelSession* running = LevelSession::current()) return running->link();
    return nullptr;
}
}  // namespace

GameObject::GameObject() : session_(birth_session()) {
    ++live_;
    life_ = new ObjectLife(this, 0);
    life_->retain();
    // The hooks and the two listeners have to be in place before add_property, which stores its
    // default by sending a "set" message to this object.
    use_hooks(hook_table());
    set_event_listener(msg::kGet, {&on_get_before, &on_get_after});
    set_event_listener(msg::kSet, {&on_set_before, &on_set_after});
    add_property(prop::kCategory, "none");
}

GameObject::~GameObject() {
    --live_;
    // Ended before it is released, so whoever else still holds the life record finds it ended.
    life_->end();
    life_->release();
    // A component held elsewhere may outlive its owner and must not keep pointing to it. One that
    // has since moved to another owner keeps that one.
    for (auto& slot : t_components_)
        if (slot.component && slot.component->c_parent_ == this) slot.component->c_parent_ = nullptr;
}

GameObject* GameObject::C_EMPTY_COMPONENT() {
    static GameObject* empty = [] {
        auto obj = engine::make<GameObject>();
        obj->retain();  // shared for the whole run
        return obj.get();
    }();
    return empty;
}

const HookTable& GameObject::hook_table() {
    static const HookTable table({{"after_set_category", handler_of<&GameObject::after_set_category>()}});
    return table;
}

LevelSession& GameObject::level() const {
    LevelSession* running = session();
    // The text only when it is said: every removal's particles ask for their level.
    if (!running)
        ERROR_ASSERT(false, "[GameObject] : " + (s_class_key_.empty() ? std::string("an object") : s_class_key_) +
                                " asked for its level after the level ended (or outside any level)");
    return *running;
}

// Answers even without a session, where level() fails; the scene in the empty record is null, so
// game_scene() is null as well.
GameGlobals& GameObject::globals() const {
    LevelSession* running = session();
    return running ? running->globals() : GameGlobals::none();
}

GameObject* GameObject::game_scene() const { return globals().Scene.get(); }

// Closes the current life and opens one with the next generation number, so holders of the old
// record see it ended while the object goes on. The new record is made first, because its number
// is read from the old one, which the release may free.
void GameObject::end_life() {
    ObjectLife* next = new ObjectLife(this, life_->generation() + 1);
    next->retain();
    life_->end();
    life_->release();
    life_ = next;
}

// ---- components ----

void GameObject::add_component(GameObject* component, const Name& name, int priority) {
    ERROR_ASSERT(component != nullptr, "[GameObject][add_component] : no component for " + name);
    ERROR_ASSERT(priority >= 0, "[GameObject][add_component] : negative priority for " + name);
    // Keeps the component alive until its slot holds it, as the handler or the unfiling below may
    // drop the last other reference.
    engine::Ptr<GameObject> held(component);
    GameObject* before = component->c_parent_;
    // The component now has two owners, but c_parent_ can name only the later one. The flag tells
    // reshaped that the parent chain no longer leads to all of them.
    if (before && before != this && before->files(component)) component->filed_twice_ = true;
    // Set before the message, so the assemble handler can already reach its owner. The slot is
    // filed only afterwards, so get_component does not find a new component from within that
    // handler.
    component->c_parent_ = this;

    auto m = MessagePool::get_free();
    m->s_name = msg::kAssemble;
    m->e_transmit = Message::N_DIRECT;
    m->c_sender = this;
    component->send_message(*m);

    component->prior_ = priority;
    // Searched only after the handler has run, since it may have filed something under this name.
    // Adding the same component again keeps its parent; a different one that is displaced loses
    // it.
    if (ComponentSlot* named = find_slot(name)) {
        GameObject* displaced = named->component.get();
        if (displaced != component && displaced->c_parent_ == this) displaced->c_parent_ = nullptr;
        unfile(name);
    }
    t_components_.push_back({name, std::move(held), priority});
    reshaped();
    // A walk goes by index, so sorting now could make it skip one component and visit another
    // twice.
    if (tunnelling_ > 0) components_unsettled_ = true;
    else settle_components();
}

GameObject::ComponentSlot* GameObject::find_slot(const Name& name) {
    for (auto& slot : t_components_)
        if (slot.component && slot.name == name) return &slot;
    return nullptr;
}

void GameObject::unfile(const Name& name) {
    ComponentSlot* slot = find_slot(name);
    if (!slot) return;
    reshaped();
    // During a walk the slot is only emptied, which keeps the indices of the others; outside one
    // it can be erased at once.
    if (tunnelling_ > 0) {
        slot->component = nullptr;
        components_unsettled_ = true;
    } else {
        t_components_.erase(t_components_.begin() + (slot - t_components_.data()));
    }
}

void GameObject::settle_components() {
    components_unsettled_ = false;
    std::erase_if(t_components_, [](const ComponentSlot& s) { return !s.component; });
    // Lower priorities get messages first, and equal ones keep the order in which they were added:
    // A with 5, B with 0 and C with 5 end up as B, A, C.
    std::stable_sort(t_components_.begin(), t_components_.end(),
                     [](const ComponentSlot& a, const ComponentSlot& b) { return a.priority < b.priority; });
}

void GameObject::remove_component(const Name& name) {
    ComponentSlot* slot = find_slot(name);
    if (!slot) return;
    // Held past the unfiling, so that c_parent_ can still be cleared when the slot had the last
    // reference.
    engine::Ptr<GameObject> component = slot->component;

    auto m = MessagePool::get_free();
    m->s_name = msg::kDisassemble;
    m->e_transmit = Message::N_DIRECT;
    m->c_sender = this;
    component->send_message(*m);

    // The handler may have refiled the name; take out only what is still this component.
    slot = find_slot(name);
    if (!slot || slot->component != component) return;
    unfile(name);
    if (component->c_parent_ == this) component->c_parent_ = nullptr;
}

GameObject* GameObject::get_component(const Name& name) const {
    for (const auto& slot : t_components_)
        if (slot.component && slot.name == name) return slot.component.get();
    return nullptr;
}

void GameObject::remove_all_components() {
    // The names are gathered first because each removal changes the slots. A component that a
    // disassemble handler adds under a name not on this list stays.
    std::vector<Name> names;
    names.reserve(t_components_.size());
    for (const auto& slot : t_components_)
        if (slot.component) names.push_back(slot.name);
    for (const auto& name : names) remove_component(name);
}

// ---- properties ----

void GameObject::add_property(const Name& name, const engine::Value& default_value) {
    // A known name gets a new holder too, which drops its old value. The raised epoch warns
    // on_set_after that a holder pointer it has may be dead. The default then goes through set, so
    // the set hooks see it like any other value.
    t_named_properties_[name] = std::make_unique<PropertyHolder>();
    ++properties_epoch_;
    reshaped();
    set(name, default_value);
}

void GameObject::remove_property(const Name& name) {
    if (t_named_properties_.erase(name)) ++properties_epoch_, reshaped();
}

GameObject::PropertyHolder* GameObject::get_property(const Name& name) { return find_holder(name); }

GameObject::PropertyHolder* GameObject::find_holder(const Name& name) {
    auto* holder = t_named_properties_.find(name);
    return holder ? holder->get() : nullptr;
}

// Looks the hooks up once per hook table: the holder remembers the table it was resolved for, so
// the next access after a change of table resolves them again.
void GameObject::resolve_hooks(PropertyHolder& h, const Name& name) const {
    if (h.resolved_for_ == hooks_) return;
    h.hooks_ = hooks_->property_hooks(name);
    h.resolved_for_ = hooks_;
}

// With the base listeners, this object's holder fills in its value first, components holding the
// same name overwrite it on the way down, and this object's after_get hook comes last. If the
// object holds 1 and a component holds 2, the answer is 2 unless a hook changes it.
engine::Value GameObject::get(const Name& name) {
    engine::Ptr<PropertyParam> param = PropertyParam::obtain();
    param->s_property_name = name;
    {
        // The inner block lets go of the message, which also refers to param, before param is
        // given back.
        auto m = MessagePool::get_free();
        m->s_name = msg::kGet;
        m->e_transmit = Message::N_TUNNEL;
        m->c_sender = this;
        m->x_param = param;
        send_message(*m);
    }
    engine::Value answer = std::move(param->x_return_value);
    PropertyParam::give_back(std::move(param));
    return answer;
}

// Runs the before_set hooks on the way down and stores on the way back. All holders share one
// param, so a before_set hook here that lowers 12 to 9 makes the components store 9 too, and a
// change made in a component reaches this object's holder. Where no holder has the name, nothing
// is stored.
void GameObject::set(const Name& name, const engine::Value& value) {
    engine::Ptr<PropertyParam> param = PropertyParam::obtain();
    param->s_property_name = name;
    param->x_new_value = value;
    {
        auto m = MessagePool::get_free();
        m->s_name = msg::kSet;
        m->e_transmit = Message::N_TUNNEL;
        m->c_sender = this;
        m->x_param = param;
        send_message(*m);
    }
    PropertyParam::give_back(std::move(param));
}

void GameObject::on_get_before(GameObject& self, Message& message) {
    PropertyParam* p = message.property();
    if (!p) return;
    PropertyHolder* h = self.find_holder(p->s_property_name);
    if (!h) return;
    // Filled in before the hook runs, so that before_get can replace it.
    p->x_return_value = h->x_value;
    self.resolve_hooks(*h, p->s_property_name);
    if (h->hooks_.before_get) h->hooks_.before_get(self, message);
}

void GameObject::on_get_after(GameObject& self, Message& message) {
    PropertyParam* p = message.property();
    if (!p) return;
    PropertyHolder* h = self.find_holder(p->s_property_name);
    if (!h) return;
    self.resolve_hooks(*h, p->s_property_name);
    if (h->hooks_.after_get) h->hooks_.after_get(self, message);
}

void GameObject::on_set_before(GameObject& self, Message& message) {
    PropertyParam* p = message.property();
    if (!p) return;
    PropertyHolder* h = self.find_holder(p->s_property_name);
    if (!h) return;
    self.resolve_hooks(*h, p->s_property_name);
    if (h->hooks_.before_set) h->hooks_.before_set(self, message);
}

void GameObject::on_set_after(GameObject& self, Message& message) {
    PropertyParam* p = message.property();
    if (!p) return;
    PropertyHolder* h = self.find_holder(p->s_property_name);
    if (!h) return;
    self.resolve_hooks(*h, p->s_property_name);
    if (h->hooks_.after_set) {
        // The second lookup is made only when the epoch has moved. If the holder is gone by then,
        // the value is dropped.
        const unsigned epoch = self.properties_epoch_;
        h->hooks_.after_set(self, message);
        // The hook may have added or dropped holders.
        if (epoch != self.properties_epoch_ && !(h = self.find_holder(p->s_property_name))) return;
    }
    // Stored after the after_set hook, so during the hook the holder still has the old value and
    // the new one is in x_new_value. What the hook writes there is stored, while a nested set of
    // the same property is overwritten here.
    h->x_value = p->x_new_value;
}

// Only adds a tag: setting another category keeps the earlier ones, including the constructor's
// "none".
void GameObject::after_set_category(Message& message) {
    const engine::Value& tag = message.property()->x_new_value;
    if (tag.is_string()) c_category_.add(tag.as_string());
}

void GameObject::register_properties_with_config(const PropertyConfig& rows) {
    // Copied, so that objects registered from the same rows do not share a table value.
    for (const auto& row : rows) add_property(row.name, Function::copy(row.value));
}

// ---- messages ----

void GameObject::send_message(Message& message) {
    // A handler may drop the last other reference to this object while its message is still being
    // handled.
    engine::Ptr<GameObject> keep(this);
    ListenerRecord record;
    // Copied out of the table, because a handler may replace or remove its own listener. The after
    // half of the record found here runs all the same.
    if (const ListenerRecord* found = t_event_listeners_.find(message.s_name)) record = *found;
    if (record.before) record.before(*this, message);
    if (message.e_transmit == Message::N_TUNNEL) tunnel(message);
    if (record.after) record.after(*this, message);
}

void GameObject::tunnel(Message& message) {
    // Removals during the walk leave gaps and additions wait at the end; both are settled when
    // the outermost walk ends.
    struct Scope {
        GameObject& o;
        explicit Scope(GameObject& g) : o(g) { ++o.tunnelling_; }
        ~Scope() {
            // Nested walks only count down; the last one settles. Being in a destructor, this also
            // happens when a handler throws, else the count would stay raised and the slots would
            // never be settled.
            if (--o.tunnelling_ == 0 && o.components_unsettled_) o.settle_components();
        }
    } scope(*this);
    if (!reaches_components(message)) return;
    // Fixed before the walk, so a component added by a handler does not get the message that was
    // under way.
    const std::size_t count = t_components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* c = t_components_[i].component.get();
        if (c && c->reached_by(message)) c->send_message(message);
    }
}

bool GameObject::files(const GameObject* component) const {
    for (const auto& slot : t_components_)
        if (slot.component.get() == component) return true;
    return false;
}

// To be called after each change in what this object reacts to. It goes up the owners as well,
// because their answers include those of their components. An epoch of 0 marks an object's answers
// as stale.
void GameObject::reshaped() {
    for (GameObject* o = this; o; o = o->c_parent_) {
        o->reach_epoch_ = 0;
        // Owners that c_parent_ does not lead to would keep stale answers: drop everyone's.
        if (o->filed_twice_) {
            // Raising the shared epoch makes every object's own epoch differ from it at the next
            // check. 0 is skipped on overflow, since it has to stay the stale mark.
            if (++shape_epoch_ == 0) ++shape_epoch_;
            return;
        }
    }
}

// For "get" and "set" the property decides the way, not the message name, so a branch holding only
// other properties can be passed over. Null for other messages and for those without a param.
const Name* GameObject::property_of(const Message& message) {
    if (message.s_name == msg::kGet || message.s_name == msg::kSet)
        if (const PropertyParam* p = message.property()) return &p->s_property_name;
    return nullptr;
}

bool GameObject::reached_by(const Message& message) { return reached_by(message.s_name, property_of(message)); }

// Stale answers are thrown out here, at the next question, so a run of changes costs one clearing
// and not one for each change.
void GameObject::check_reach_epoch() {
    if (reach_epoch_ == shape_epoch_) return;
    reached_by_name_ = {};
    reached_by_property_ = {};
    components_reached_by_name_ = {};
    components_reached_by_property_ = {};
    reach_epoch_ = shape_epoch_;
}

// Asks only about the components, while reached_by counts the object itself too. A no here spares
// tunnel the whole walk.
bool GameObject::reaches_components(const Message& message) {
    if (t_components_.empty()) return false;
    check_reach_epoch();
    const Name* property = property_of(message);
    NameTable<unsigned char>& known = property ? components_reached_by_property_ : components_reached_by_name_;
    const Name& key = property ? *property : message.s_name;
    // No entry means not asked yet; an entry of 0 is a known no.
    if (const unsigned char* answer = known.find(key)) return *answer != 0;
    bool reached = false;
    for (std::size_t i = 0; !reached && i < t_components_.size(); ++i) {
        GameObject* c = t_components_[i].component.get();
        reached = c && c->reached_by(message.s_name, property);
    }
    if (reach_epoch_ == shape_epoch_) known[key] = reached ? 1 : 0;
    return reached;
}

bool GameObject::reached_by(const Name& name, const Name* property) {
    check_reach_epoch();
    NameTable<unsigned char>& known = property ? reached_by_property_ : reached_by_name_;
    const Name& key = property ? *property : name;
    if (const unsigned char* answer = known.find(key)) return *answer != 0;
    // The constructor gives each object listeners for "get" and "set", so having them says
    // nothing. For a property message a holder counts instead, or a listener other than the base
    // ones.
    bool reached = property ? t_named_properties_.find(*property) != nullptr || acts_on_property_message()
                            : t_event_listeners_.find(name) != nullptr;
    for (std::size_t i = 0; !reached && i < t_components_.size(); ++i) {
        GameObject* c = t_components_[i].component.get();
        reached = c && c->reached_by(name, property);
    }
    // Only queries ran below; should the shapes have changed all the same, keep nothing.
    if (reach_epoch_ == shape_epoch_) known[key] = reached ? 1 : 0;
    return reached;
}

// The base listeners of "get" and "set" act only for a holder; other ones may act on anything.
bool GameObject::acts_on_property_message() const {
    const ListenerRecord* get = t_event_listeners_.find(msg::kGet);
    const ListenerRecord* set = t_event_listeners_.find(msg::kSet);
    return (get && (get->before != &on_get_before || get->after != &on_get_after)) ||
           (set && (set->before != &on_set_before || set->after != &on_set_after));
}

void GameObject::set_event_listener(const Name& name, ListenerRecord record) {
    // Replaces both halves: a record with only an after listener drops the earlier before listener
    // of that name.
    t_event_listeners_[name] = record;
    reshaped();
}

std::optional<ListenerRecord> GameObject::get_event_listener(const Name& name) const {
    const ListenerRecord* found = t_event_listeners_.find(name);
    if (!found) return std::nullopt;
    return *found;
}

void GameObject::remove_event_listener(const Name& name) {
    if (t_event_listeners_.erase(name)) reshaped();
}

void GameObject::register_listeners_with_config(const ListenerConfig& rows) {
    for (const auto& row : rows) set_event_listener(row.name, row.record);
}

// ---- tags, position, destruction ----

bool GameObject::category_filter(const engine::Value& expression) const {
    return CategoryFilter(c_category_).filter(expression);
}

bool GameObject::property_filter(const engine::Value& expression) { return PropertyFilter(*this).filter(expression); }

engine::Vec2 GameObject::getPositionWorld() const {
    // The position is relative to the parent node, which does the conversion. This is the node
    // from parent(), not the owning object in c_parent_.
    ERROR_ASSERT(parent() != nullptr, "[GameObject][getPositionWorld] : object has no parent node");
    return parent()->convert_to_world_space(position());
}

void GameObject::destroy() {
    // The components go first, each with its disassemble message, so the destroy handler runs
    // after they have been taken out. The destroy message itself is direct and goes to this object
    // alone.
    remove_all_components();
    auto m = MessagePool::get_free();
    m->s_name = msg::kDestroy;
    m->e_transmit = Message::N_DIRECT;
    m->c_sender = this;
    send_message(*m);
}
