#pragma once
#include <functional>
#include <string>
#include <utility>

#include "GameEx/Foundations/StringHash.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class GameObject;

// Binds class keys to their classes and their config data. The data is the module
// "GameEx.Resources.ConfigRegistry.registry": class key to either a config record written in
// place or the module name of a default class config. The classes are bound at run time: each
// game-object class registers a constructor under its key (from code that is linked in, such as
// the game's start-up), and asking for a key whose class is not registered is a clear error.
class ConfigRegistry {
public:
    using Constructor = std::function<engine::Ptr<GameObject>()>;
    using Bindings = StringMap<Constructor>;
    static constexpr const char* kModule = "GameEx.Resources.ConfigRegistry.registry";

    static ConfigRegistry& get_instance();

    // The registry's entries, read afresh (a hot update may have replaced the file). A missing
    // or broken file is an error naming the module and the cause.
    engine::Value load_entries() const;

    // Binds a key to its class; answers the constructor it replaces (null when none).
    Constructor register_class(const std::string& key, Constructor constructor);
    template <class T>
    Constructor register_class(const std::string& key) {
        return register_class(key, [] { return engine::Ptr<GameObject>(engine::make<T>()); });
    }
    // Unbinds a key.
    void unregister_class(const std::string& key);
    bool is_registered(const std::string& key) const;
    // The constructor bound to the key; an error naming the key when there is none.
    const Constructor& get_constructor(const std::string& key) const;
    // Every binding as it stands, and all of them put back at once: the registry outlives
    // whatever bound classes for a while (a test), and that must not leak into what comes next.
    Bindings bindings() const { return constructors_; }
    void restore(Bindings bindings) { constructors_ = std::move(bindings); }

private:
    ConfigRegistry() = default;
    Bindings constructors_;
};
