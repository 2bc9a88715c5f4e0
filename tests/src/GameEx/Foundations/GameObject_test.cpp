/*
 * Drives trees of GameObjects with messages and checks the order in which handlers, components and
 * property hooks act. A message runs the object's before handler, then, if it tunnels, each
 * component in the same manner, and last the object's after handler. Reading and writing a
 * property also passes through the components, with hooks placed around that step. Helper classes
 * write what they see to a shared log, and since filing a component sends messages too, tests
 * clear the log between set-up and the delivery they examine.
 */
#include "GameEx/Foundations/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/PropertyParam.h"

using engine::Value;

namespace {

// Writes "<tag>.before" and "<tag>.after" for every message it handles.
class Recorder : public GameObject {
public:
    // The log is kept as a pointer, so it must outlive the recorder; the tests declare it first
    // for that reason.
    Recorder(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(&log) {
        register_listeners_with_config({{"ping", {handler_of<&Recorder::before>(), handler_of<&Recorder::after>()}},
                                        {"assemble", {handler_of<&Recorder::before>(), nullptr}},
                                        {"disassemble", {handler_of<&Recorder::before>(), nullptr}},
                                        {"destroy", {handler_of<&Recorder::before>(), nullptr}}});
    }
    void before(Message& m) { log_->push_back(tag_ + "." + m.s_name + ".before"); }
    // Shows whether something earlier in the same delivery set n_handled, which is how a test sees
    // a component's mark from its owner.
    void after(Message& m) { log_->push_back(tag_ + "." + m.s_name + (m.n_handled ? ".after(handled)" : ".after")); }

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

engine::Ptr<Recorder> recorder(const std::string& tag, std::vector<std::string>& log) {
    return engine::make<Recorder>(tag, log);
}

// Holds "radius" with hooks that log what they see.
class RadiusHolder : public GameObject {
public:
    // Built once on the first call and shared by all instances. It starts from the base class's
    // table, so inherited hooks stay, and a row with the same name takes the base row's place.
    static const HookTable& hook_table() {
        static const HookTable table(GameObject::hook_table(),
                                     {{"after_set_radius", handler_of<&RadiusHolder::after_set_radius>()},
                                      {"before_set_radius", handler_of<&RadiusHolder::before_set_radius>()}});
        return table;
    }
    // The defaults switch both extras off: a null log silences the after hook, and a clamp of 1e9
    // lets every value used here through.
    explicit RadiusHolder(std::vector<std::string>* log = nullptr, double clamp = 1e9) : log_(log), clamp_(clamp) {
        use_hooks(hook_table());
        register_properties_with_config({{"radius", 64}});
    }
    void before_set_radius(Message& m) {
        // A reference, not a copy, so that the rewritten new value is what the object and its
        // components go on to store.
        PropertyParam& p = *m.property();
        if (p.x_new_value.to_number() > clamp_) p.x_new_value = clamp_;
    }
    virtual void after_set_radius(Message& m) {
        if (!log_) return;
        // Logs three views of one write: the object's own stored value, the value a full read
        // answers, and the value being written. They differ while the write is under way.
        log_->push_back("hook sees stored " + get_property("radius")->x_value.describe() + ", read " +
                        get("radius").describe() + ", new " + m.property()->x_new_value.describe());
    }

private:
    std::vector<std::string>* log_;
    double clamp_;
};

// Replaces its base's after_set_radius hook.
class DerivedHolder : public RadiusHolder {
public:
    static const HookTable& hook_table() {
        static const HookTable table(RadiusHolder::hook_table(),
                                     {{"after_set_radius", handler_of<&DerivedHolder::derived_after_set_radius>()}});
        return table;
    }
    // The base gets a null log and has already installed its own table, so use_hooks is called
    // again to put the derived table in its place. Were the base hook to run, it would write
    // nothing.
    explicit DerivedHolder(std::vector<std::string>& log) : RadiusHolder(nullptr), log_(&log) { use_hooks(hook_table()); }
    void derived_after_set_radius(Message& m) { log_->push_back("derived " + m.property()->x_new_value.describe()); }

private:
    std::vector<std::string>* log_;
};

// Answers "state" from its own field, having the last word over its components.
class StateAnswerer : public GameObject {
public:
    static const HookTable& hook_table() {
        static const HookTable table(GameObject::hook_table(),
                                     {{"after_get_state", handler_of<&StateAnswerer::after_get_state>()}});
        return table;
    }
    StateAnswerer() {
        use_hooks(hook_table());
        register_properties_with_config({{"state", "stored"}});
    }
    // Overwrites the answer collected so far, so the stored value never reaches the caller.
    void after_get_state(Message& m) { m.property()->x_return_value = "from machine"; }
};

// Drops the message after delivery. A test that reads a result or flag afterwards must hold the
// message itself.
void send(GameObject& obj, const std::string& name, int transmit) {
    obj.send_message(MessagePool::get_free_ex(name, Value(), transmit));
}

}  // namespace

TEST(GameObject, TunnelledMessageRunsOwnerThenEachComponentDepthFirstThenOwner) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), c1 = recorder("C1", log), c1a = recorder("C1a", log), c2 = recorder("C2", log);
    // The tree is O with C1 and C2, and C1a inside C1. C1a therefore runs between C1's two
    // handlers, and C2 starts only when C1 has finished.
    c1->add_component(c1a.get(), "inner");
    owner->add_component(c1.get(), "first");
    owner->add_component(c2.get(), "second");
    // Drops the "assemble" lines that filing the components has just written.
    log.clear();

    send(*owner, "ping", Message::N_TUNNEL);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "C1.ping.before", "C1a.ping.before", "C1a.ping.after",
                                             "C1.ping.after", "C2.ping.before", "C2.ping.after", "O.ping.after"}));
    log.clear();
    send(*owner, "ping", Message::N_DIRECT);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "O.ping.after"}));
}

TEST(GameObject, ComponentMarksTunnelledMessageHandledBeforeOwnersAfterHandler) {
    std::vector<std::string> log;
    auto owner = recorder("O", log);
    auto fence = recorder("F", log);
    // Replaces the recorder's own "ping" row, so F writes no line. The flag is set in the after
    // slot and does not stop delivery: the owner's after handler still runs and sees it.
    fence->set_event_listener("ping", {nullptr, [](GameObject&, Message& m) { m.n_handled = true; }});
    owner->add_component(fence.get(), "fence");
    log.clear();
    send(*owner, "ping", Message::N_TUNNEL);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "O.ping.after(handled)"}));
}

TEST(GameObject, DirectMessagesReachNoComponentWhateverTheirName) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), c = recorder("C", log);
    owner->add_component(c.get(), "c");
    // Two of these names are ones the objects also send among themselves, so this shows that the
    // transmit mode decides who hears a message and the name does not.
    for (const char* name : {"assemble", "destroy", "ping"}) {
        log.clear();
        send(*owner, name, Message::N_DIRECT);
        // Finding "O." at position 0 means the line starts with the owner's tag.
        for (const auto& line : log) EXPECT_EQ(line.rfind("O.", 0), 0u) << name << ": " << line;
    }
}

TEST(GameObject, ReplacingTheListenerDuringDeliveryKeepsTheOldAfterHandler) {
    std::vector<std::string> log;
    auto obj = recorder("O", log);
    // The before handler swaps its own row for an empty one in mid-delivery. The after handler
    // that still runs was taken from the row as it stood at the start; the second delivery finds
    // the empty row and logs nothing.
    obj->set_event_listener("ping", {[](GameObject& self, Message&) { self.set_event_listener("ping", {}); },
                                     handler_of<&Recorder::after>()});
    send(*obj, "ping", Message::N_TUNNEL);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.after"}));
    log.clear();
    send(*obj, "ping", Message::N_TUNNEL);
    EXPECT_TRUE(log.empty());
}

TEST(GameObject, ObjectReleasedByItsOwnHandlerLivesToTheEndOfDelivery) {
    std::vector<std::string> log;
    auto parent = engine::Node::create();
    auto obj = recorder("O", log);
    parent->add_child(obj.get());
    GameObject* raw = obj.get();
    obj = nullptr;  // only the parent holds it now
    // The before handler gives up the last outside reference, and the after handler then reads
    // from the object. This works only because delivery keeps the object alive until both have
    // run.
    raw->set_event_listener("ping", {[](GameObject& self, Message&) { self.remove_from_parent(); },
                                     [](GameObject& self, Message& m) { m.x_result = self.get("category"); }});
    auto m = MessagePool::get_free_ex("ping", Value(), Message::N_TUNNEL);
    raw->send_message(m);
    // Read from the message, since raw may point to a destroyed object once send_message has
    // returned.
    EXPECT_EQ(m->x_result, Value("none"));
    EXPECT_EQ(parent->child_count(), 0u);
}

TEST(GameObject, ComponentsFiledAndUnfiled) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), first = recorder("A", log), second = recorder("B", log);

    // During "assemble" the owner cannot find the component yet.
    first->set_event_listener("assemble", {[](GameObject& self, Message& m) {
                                               // The sender is the owner that is filing this
                                               // component. The result goes into the category
                                               // because tags add up there and can be looked up
                                               // after add_component returns.
                                               self.set("category", m.sender()->get_component("slot") ? "found" : "absent");
                                           },
                                           nullptr});
    // The component is handed its owner and its "assemble" message first, and is entered under its
    // name afterwards.
    owner->add_component(first.get(), "slot");
    EXPECT_TRUE(first->get_category().has("absent"));
    EXPECT_EQ(first->owner(), owner.get());
    EXPECT_EQ(owner->get_component("slot"), first.get());

    // A second component under the same name displaces the first silently.
    log.clear();
    owner->add_component(second.get(), "slot");
    EXPECT_EQ(owner->get_component("slot"), second.get());
    send(*owner, "ping", Message::N_TUNNEL);
    // No line from A appears: being displaced sends it no "disassemble". It is still let go
    // completely, with no owner and just the test's reference left.
    EXPECT_EQ(log, (std::vector<std::string>{"B.assemble.before", "O.ping.before", "B.ping.before", "B.ping.after",
                                             "O.ping.after"}));
    EXPECT_EQ(first->owner(), nullptr);
    EXPECT_EQ(first->reference_count(), 1);

    log.clear();
    owner->remove_component("slot");
    // Removing a name that was never filed does nothing and sends nothing.
    owner->remove_component("never filed");
    EXPECT_EQ(log, (std::vector<std::string>{"B.disassemble.before"}));
    EXPECT_EQ(owner->get_component("slot"), nullptr);
    EXPECT_EQ(second->owner(), nullptr);
    EXPECT_EQ(second->reference_count(), 1);
    EXPECT_EQ(owner->get_component("x"), nullptr);
    // The empty component is a real object, so it must not be confused with the nullptr that a
    // missing name answers.
    EXPECT_NE(GameObject::C_EMPTY_COMPONENT(), nullptr);
}

TEST(GameObject, DestroyDisassemblesEveryComponentThenDestroysOnlyTheObject) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), a = recorder("A", log), b = recorder("B", log);
    owner->add_component(a.get(), "a");
    owner->add_component(b.get(), "b");
    log.clear();
    owner->destroy();
    // Components leave in the order they were filed, each with "disassemble" and none with
    // "destroy"; the owner's own "destroy" comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"A.disassemble.before", "B.disassemble.before", "O.destroy.before"}));
    EXPECT_EQ(owner->get_component("a"), nullptr);
}

TEST(GameObject, ComponentRemovedDuringATunnelledDeliveryIsSkippedSafely) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), a = recorder("A", log), b = recorder("B", log);
    // Takes b out while the owner is still walking its components, and the owner's reference is by
    // then the last one. The walk must neither call b nor use it after its release: b logs
    // "disassemble" but no "ping".
    a->set_event_listener("ping", {[](GameObject& self, Message&) { self.owner()->remove_component("b"); }, nullptr});
    owner->add_component(a.get(), "a");
    owner->add_component(b.get(), "b");
    b = nullptr;  // the owner held the only other reference
    log.clear();
    send(*owner, "ping", Message::N_TUNNEL);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "B.disassemble.before", "O.ping.after"}));
    EXPECT_EQ(owner->get_component("b"), nullptr);
    // A second delivery shows that the component list is still usable after the removal.
    send(*owner, "ping", Message::N_TUNNEL);
}

// Filed during a delivery, a component is found at once, takes part from the next delivery, and
// keeps its place by priority.
TEST(GameObject, ComponentAddedDuringATunnelledDeliveryJoinsTheNextOne) {
    std::vector<std::string> log;
    auto owner = recorder("O", log), a = recorder("A", log), b = recorder("B", log), c = recorder("C", log);
    static GameObject* late;  // handlers are plain functions
    late = b.get();
    a->set_event_listener("ping", {[](GameObject& self, Message&) {
                                       // The check keeps the second delivery from filing b again.
                                       // Priority 0 places it behind a, which has the same
                                       // priority, and ahead of c with 1.
                                       if (!self.owner()->get_component("b")) self.owner()->add_component(late, "b", 0);
                                       EXPECT_EQ(self.owner()->get_component("b"), late);
                                   },
                                   nullptr});
    owner->add_component(a.get(), "a", 0);
    owner->add_component(c.get(), "c", 1);
    log.clear();
    send(*owner, "ping", Message::N_TUNNEL);
    // B is assembled during the walk but gets no "ping" yet, and C is still called exactly once
    // even though the list grew in front of it.
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "B.assemble.before", "C.ping.before", "C.ping.after",
                                             "O.ping.after"}));
    log.clear();
    send(*owner, "ping", Message::N_TUNNEL);
    EXPECT_EQ(log, (std::vector<std::string>{"O.ping.before", "B.ping.before", "B.ping.after", "C.ping.before",
                                             "C.ping.after", "O.ping.after"}));
}

// A delivery that found nobody below to hear it must not keep later arrivals deaf: a listener, a
// component or a holder that joins anywhere below, also under an owner filed in a second one.
TEST(GameObject, TunnelledMessagesReachWhatJoinsBelowAfterADeliveryNobodyHeard) {
    static std::vector<std::string> heard;  // handlers are plain functions
    // One way of joining the tree and what should be reachable afterwards. Messages and properties
    // are expected separately, because a holder answers a read without hearing "ping", and a
    // listener does the reverse.
    struct Case {
        const char* what;
        bool pinged;  // whether "ping" then reaches a listener
        bool holds;   // whether "radius" then reads 7
        void (*join)(GameObject& owner, GameObject& mid, GameObject& leaf);
    };
    const Case cases[] = {
        {"a listener on the leaf", true, false,
         [](GameObject&, GameObject&, GameObject& leaf) {
             leaf.set_event_listener("ping", {[](GameObject&, Message&) { heard.push_back("leaf ping"); }, nullptr});
         }},
        {"a component under the leaf", true, true,
         [](GameObject&, GameObject&, GameObject& leaf) {
             // The local pointer ends with this function, so from then on the leaf's reference
             // keeps the new component alive.
             auto c = GameObject::create();
             c->set_event_listener("ping", {[](GameObject&, Message&) { heard.push_back("new ping"); }, nullptr});
             c->add_property("radius", 7);
             leaf.add_component(c.get(), "new");
         }},
        {"a holder on the leaf", false, true, [](GameObject&, GameObject&, GameObject& leaf) { leaf.add_property("radius", 7); }},
        {"a get listener of the leaf's own", false, true,
         [](GameObject&, GameObject&, GameObject& leaf) {
             // Answers the read from a message handler without holding the property, so a search
             // for stored properties alone would miss it.
             leaf.set_event_listener("get", {[](GameObject&, Message& m) {
                                                 if (m.property()->s_property_name == "radius") m.property()->x_return_value = 7;
                                             },
                                             nullptr});
         }},
        {"a listener on the leaf of a middle filed in a second owner", true, true,
         [](GameObject&, GameObject& mid, GameObject& leaf) {
             // The middle object is filed in a second owner and taken out again while it stays
             // filed in the first. What the leaf gains after that must still be reachable from the
             // first owner.
             auto second = GameObject::create();
             second->add_component(&mid, "mid");
             second->remove_component("mid");
             leaf.set_event_listener("ping", {[](GameObject&, Message&) { heard.push_back("leaf ping"); }, nullptr});
             leaf.add_property("radius", 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The chain is owner, upper, mid, leaf, so a change on the leaf happens three levels below
        // the object that sends. Each case builds new objects, because joining cannot be undone.
        auto owner = GameObject::create(), upper = GameObject::create(), mid = GameObject::create();
        auto leaf = GameObject::create();
        mid->add_component(leaf.get(), "leaf");
        upper->add_component(mid.get(), "mid");
        owner->add_component(upper.get(), "upper");
        heard.clear();
        // This delivery and the read after it find nobody, which creates the state the case is
        // about. Without them a listener that joins later would prove nothing.
        send(*owner, "ping", Message::N_TUNNEL);
        EXPECT_TRUE(owner->get("radius").is_nil());
        ASSERT_TRUE(heard.empty());
        c.join(*owner, *mid, *leaf);
        send(*owner, "ping", Message::N_TUNNEL);
        EXPECT_EQ(heard.size(), c.pinged ? 1u : 0u);
        EXPECT_EQ(owner->get("radius"), c.holds ? Value(7) : Value());
    }
}

// A read gives the last tag written, while the category set keeps each tag since the initial
// "none". After writing "normal" and "red" it holds three.
TEST(GameObject, CategoryAddsEveryWrittenTag) {
    auto obj = GameObject::create();
    EXPECT_EQ(obj->get("category"), Value("none"));
    EXPECT_TRUE(obj->get_category().has("none"));
    obj->set("category", "normal");
    obj->set("category", "red");
    EXPECT_EQ(obj->get("category"), Value("red"));
    for (const char* tag : {"none", "normal", "red"}) EXPECT_TRUE(obj->get_category().has(tag)) << tag;
    EXPECT_EQ(obj->get_category().size(), 3u);
}

TEST(GameObject, PropertyNobodyHoldsReadsNilAndWritesNothing) {
    auto owner = GameObject::create();
    auto comp = GameObject::create();
    owner->add_component(comp.get(), "c");
    // The write passes through the owner and its component, and neither creates the property; only
    // registering or adding one does.
    owner->set("ghost", 5);
    EXPECT_TRUE(owner->get("ghost").is_nil());
    EXPECT_EQ(owner->get_property("ghost"), nullptr);
    EXPECT_EQ(comp->get_property("ghost"), nullptr);
}

TEST(GameObject, ComponentsCopyAnswersAfterTheOwnersAndAfterGetHookHasTheLastWord) {
    auto owner = engine::make<RadiusHolder>();
    auto visual = engine::make<RadiusHolder>();
    owner->add_component(visual.get(), "visual");
    // Set on the component alone, so the owner's stored 64 stays. Reading through the owner starts
    // from 64 and is then overruled by the component's 70.
    visual->set("radius", 70);
    EXPECT_EQ(owner->get_property("radius")->x_value, Value(64));
    EXPECT_EQ(owner->get("radius"), Value(70));

    auto piece = engine::make<StateAnswerer>();
    auto part = engine::make<StateAnswerer>();
    piece->add_component(part.get(), "part");
    // The property was registered as "stored", but the hook runs after the values are collected
    // and replaces the answer.
    EXPECT_EQ(piece->get("state"), Value("from machine"));
}

TEST(GameObject, BeforeSetHookRewritesWhatEveryHolderStores) {
    auto owner = engine::make<RadiusHolder>(nullptr, 100.0);
    auto collider = engine::make<RadiusHolder>();
    auto visual = engine::make<RadiusHolder>();
    owner->add_component(collider.get(), "collider");
    owner->add_component(visual.get(), "visual");
    // The owner's hook cuts 500 to 100 before the write goes down. The other two have a clamp of
    // 1e9 and would have let 500 through, so their 100 can only come from the owner's rewritten
    // value.
    owner->set("radius", 500);
    for (GameObject* o : {static_cast<GameObject*>(owner.get()), static_cast<GameObject*>(collider.get()),
                          static_cast<GameObject*>(visual.get())})
        EXPECT_EQ(o->get_property("radius")->x_value, Value(100));
}

TEST(GameObject, AfterSetHookRunsBeforeTheValueIsStored) {
    std::vector<std::string> log;
    auto alone = engine::make<RadiusHolder>(&log);
    log.clear();
    alone->set("radius", 70);
    // With no components the read gives the object's own value, which is still the old 64 while
    // the hook runs.
    EXPECT_EQ(log, (std::vector<std::string>{"hook sees stored 64, read 64, new 70"}));
    EXPECT_EQ(alone->get("radius"), Value(70));

    auto owner = engine::make<RadiusHolder>(&log);
    auto comp = engine::make<RadiusHolder>();
    owner->add_component(comp.get(), "c");
    log.clear();
    owner->set("radius", 80);
    // The component has already stored 80 when the owner's hook runs, and its answer overrules the
    // owner's. The read therefore gives 80 while the owner's own value is still 64.
    EXPECT_EQ(log, (std::vector<std::string>{"hook sees stored 64, read 80, new 80"}));
}

TEST(GameObject, DerivedHookReplacesTheBaseHook) {
    std::vector<std::string> log;
    auto obj = engine::make<DerivedHolder>(log);
    obj->set("radius", 90);
    // A single line shows that the derived hook ran in place of the base hook, not in addition to
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"derived 90"}));
    EXPECT_EQ(obj->get("radius"), Value(90));
}

TEST(GameObject, DefaultsReachComponentsAttachedBeforeRegistration) {
    struct Piece : GameObject {
        explicit Piece(GameObject* visual) {
            // The component has to be attached before the registration, because that is when the
            // default is passed down. It replaces the 64 the visual registered for itself with 58.
            add_component(visual, "visual");
            register_properties_with_config({{"radius", 58}});
        }
    };
    auto visual = engine::make<RadiusHolder>();
    auto piece = engine::make<Piece>(visual.get());
    EXPECT_EQ(visual->get_property("radius")->x_value, Value(58));
}

TEST(GameObject, TableDefaultsAreCopiedPerObject) {
    struct Bag : GameObject {
        Bag() { register_properties_with_config({{"items", Value::record({{"inner", Value::list({1, 2})}})}}); }
    };
    auto a = engine::make<Bag>(), b = engine::make<Bag>();
    // The read gives access to the stored table itself, so this push changes the first object for
    // good. The second keeps two entries, which shows that nested tables are copied too, not just
    // the outer one.
    a->get("items")["inner"].push(3);
    EXPECT_EQ(a->get("items")["inner"].len(), 3);
    EXPECT_EQ(b->get("items")["inner"].len(), 2);
}

TEST(GameObject, PositionWorldNeedsAParent) {
    auto parent = engine::Node::create();
    parent->set_position(100, 50);
    auto obj = GameObject::create();
    // Has to run before add_child: a world position is worked out through the parent and is an
    // error without one.
    EXPECT_THROW(obj->getPositionWorld(), std::logic_error);
    obj->set_position(10, 20);
    parent->add_child(obj.get());
    // The parent's position is added to the object's own: 100 + 10 = 110 and 50 + 20 = 70.
    EXPECT_EQ(obj->getPositionWorld().x, 110);
    EXPECT_EQ(obj->getPositionWorld().y, 70);
}

namespace {
// The class pattern: each class registers its own LISTENER_CONFIG and PROPERTY_CONFIG.
class BasePiece : public GameObject {
public:
    static const ListenerConfig LISTENER_CONFIG;
    static const PropertyConfig PROPERTY_CONFIG;
    // Base constructors run first, so these rows are in place before a derived class registers its
    // own. The names here mean the base's tables, even when a derived object is being built.
    BasePiece() {
        register_listeners_with_config(LISTENER_CONFIG);
        register_properties_with_config(PROPERTY_CONFIG);
    }
};
const ListenerConfig BasePiece::LISTENER_CONFIG = {
    {"ping", {[](GameObject&, Message& m) { m.x_result = "base before"; },
              [](GameObject&, Message& m) { m.n_handled = true; }}}};
const PropertyConfig BasePiece::PROPERTY_CONFIG = {{"color", "red"}, {"radius", 64}};

class SpecialPiece : public BasePiece {
public:
    static const ListenerConfig LISTENER_CONFIG;
    static const PropertyConfig PROPERTY_CONFIG;
    // Registers on top of what the base constructor left: a row with a known name replaces the old
    // one, and a new name is added.
    SpecialPiece() {
        get_category().add("special");
        register_listeners_with_config(LISTENER_CONFIG);
        register_properties_with_config(PROPERTY_CONFIG);
    }
};
// The null after slot is part of the row and replaces the base's after handler; nothing is merged
// slot by slot.
const ListenerConfig SpecialPiece::LISTENER_CONFIG = {
    {"ping", {[](GameObject&, Message& m) { m.x_result = "special before"; }, nullptr}}};
// Changes color from "red" to "bomb" and adds type. The radius is not listed, so it keeps the
// base's 64.
const PropertyConfig SpecialPiece::PROPERTY_CONFIG = {{"color", "bomb"}, {"type", "bomb"}};
}  // namespace

TEST(GameObject, DerivedClassRowsReplaceTheBaseRowsWhole) {
    auto piece = engine::make<SpecialPiece>();
    // The message is held here because its result and flag are read after delivery.
    auto m = MessagePool::get_free_ex("ping");
    piece->send_message(m);
    EXPECT_EQ(m->x_result, Value("special before"));
    EXPECT_FALSE(m->n_handled);  // the base's after handler went with its row
    EXPECT_EQ(piece->get("color"), Value("bomb"));
    EXPECT_EQ(piece->get("radius"), Value(64));
    EXPECT_EQ(piece->get("type"), Value("bomb"));
    EXPECT_TRUE(piece->get_category().has("special"));
}
