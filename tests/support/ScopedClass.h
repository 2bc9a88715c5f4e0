/*
 * The constructor registers the new binding and keeps what register_class returned; the destructor
 * registers that again, or unregisters the key when there was nothing before. Guards on the same
 * key must end in reverse order of creation, or an older binding is put back over a newer one.
 */
#pragma once
#include <string>
#include <utility>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

namespace testenv {

// Binds a class key to a class for one test and puts back what was bound before.
class ScopedClass {
public:
    template <class T, class... A>
    static ScopedClass of(const std::string& key, A... args) {
        return ScopedClass(key, [args...] { return engine::Ptr<GameObject>(engine::make<T>(args...)); });
    }
    ScopedClass(std::string key, ConfigRegistry::Constructor ctor)
        : key_(std::move(key)), previous_(ConfigRegistry::get_instance().register_class(key_, std::move(ctor))) {}
    // An empty key_ marks a guard that was moved from, so its destructor leaves the registry
    // alone.
    ScopedClass(ScopedClass&& o) noexcept : key_(std::move(o.key_)), previous_(std::move(o.previous_)) { o.key_.clear(); }
    ScopedClass(const ScopedClass&) = delete;
    ~ScopedClass() {
        if (key_.empty()) return;
        if (previous_) ConfigRegistry::get_instance().register_class(key_, previous_);
        else ConfigRegistry::get_instance().unregister_class(key_);
    }

private:
    // Must stay declared before previous_, whose initializer already reads key_.
    std::string key_;
    ConfigRegistry::Constructor previous_;
};

}  // namespace testenv
