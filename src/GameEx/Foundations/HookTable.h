#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "GameEx/Foundations/Name.h"
#include "GameEx/Foundations/NameTable.h"
#include "GameEx/Foundations/StringHash.h"

class GameObject;
class Message;

// A message handler or property hook: called with the receiving object and the message.
using Handler = void (*)(GameObject& self, Message& message);

namespace hook_detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(Message&)> {
    using type = C;
};
template <auto M>
void call_member(GameObject& self, Message& message) {
    using C = typename MemberOf<decltype(M)>::type;
    (static_cast<C&>(self).*M)(message);
}
}  // namespace hook_detail

// A member function `void C::f(Message&)` as a Handler. The handler is only ever called on
// objects of C (or classes derived from it), which register it themselves.
template <auto M>
constexpr Handler handler_of() {
    return &hook_detail::call_member<M>;
}

// The named methods of one game-object class: property hooks ("after_set_state") and handlers
// that data names (script listeners). A class's table starts as a copy of its base class's, so
// an entry of the same name replaces the base's and every other entry is inherited.
class HookTable {
public:
    using Row = std::pair<std::string_view, Handler>;
    // A property's four hooks ("before_get_", "before_set_", "after_get_", "after_set_" and its
    // name), each null when the class has none.
    struct PropertyHooks {
        Handler before_get = nullptr, before_set = nullptr, after_get = nullptr, after_set = nullptr;
    };

    HookTable(std::initializer_list<Row> rows);
    HookTable(const HookTable& base, std::initializer_list<Row> rows);

    // The method of that name, or null.
    Handler find(std::string_view name) const;
    // The hooks of the property of that name, looked up once per name: a level's objects add
    // thousands of properties as they are made, most of them of a few dozen names. Main thread
    // only.
    PropertyHooks property_hooks(const Name& property) const;

private:
    StringMap<Handler> methods_;
    mutable NameTable<PropertyHooks> property_hooks_;  // never copied: a derived table has its own
};
