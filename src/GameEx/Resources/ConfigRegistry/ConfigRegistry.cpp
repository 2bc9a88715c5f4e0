/*
 * Keeps one process-wide map from class key to constructor, and reads the entry table from its
 * data module on request. The map is filled at run time, so a class must be registered before its
 * key is asked for.
 */
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/GameObject.h"
#include "engine/platform/FileUtils.h"

ConfigRegistry& ConfigRegistry::get_instance() {
    static ConfigRegistry registry;
    return registry;
}

engine::Value ConfigRegistry::load_entries() const {
    engine::ModuleLoad load = engine::load_data_module(kModule);
    if (!load) ASSERT_FAIL("[ConfigRegistry][load_entries] : " + load.error);
    // Comes after the load check because it dereferences load.value.
    if (!load.value->is_table()) ASSERT_FAIL("[ConfigRegistry][load_entries] : " + load.path + " holds no table");
    return *load.value;
}

ConfigRegistry::Constructor ConfigRegistry::register_class(const std::string& key, Constructor constructor) {
    Constructor previous;
    auto it = constructors_.find(key);
    // Saved before the slot is overwritten, so a caller can register it again later.
    if (it != constructors_.end()) previous = std::move(it->second);
    constructors_[key] = std::move(constructor);
    return previous;
}

void ConfigRegistry::unregister_class(const std::string& key) {
    auto it = constructors_.find(key);
    if (it != constructors_.end()) constructors_.erase(it);
}

bool ConfigRegistry::is_registered(const std::string& key) const {
    auto it = constructors_.find(key);
    // A key bound to an empty constructor counts as not registered.
    return it != constructors_.end() && it->second;
}

const ConfigRegistry::Constructor& ConfigRegistry::get_constructor(const std::string& key) const {
    auto it = constructors_.find(key);
    if (it == constructors_.end() || !it->second)
        ASSERT_FAIL("[ConfigRegistry][get_constructor] : class of key[" + key + "] not registered");
    return it->second;
}
