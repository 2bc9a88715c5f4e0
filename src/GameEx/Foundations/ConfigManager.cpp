/*
 * Turns registry entries into complete records and answers lookups from two maps, the level's
 * overrides before the defaults. load_default_config has to run first, because reading or writing
 * a key that is in neither map fails. The setters all go through override_of, which makes the
 * override on the first write and notes the key in available_order_. Dropping the overrides is
 * therefore enough to get back to the defaults.
 */
#include "GameEx/Foundations/ConfigManager.h"

#include <memory>

#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/Utils/Function.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/platform/FileUtils.h"

namespace {
const engine::Value kScriptPath("script_path");
const engine::Value kClassName("class_name");
const engine::Value kProperties("properties");
const engine::Value kResources("resources");
const engine::Value kActived("actived");
const engine::Value kTiles("tiles");

// Builds a record from an entry that is either the name of a data module to load or the record
// itself. Missing properties and resources become empty tables and a missing class_name becomes
// the key, but script_path has to be given. actived and tiles start afresh whatever the entry
// says.
engine::Value default_record(const std::string& key, const engine::Value& entry) {
    const std::string where = "[ConfigManager][load_default_config] : ";
    engine::Value record;
    if (entry.is_string()) {
        engine::ModuleLoad load = engine::load_data_module(entry.as_string());
        if (!load) ASSERT_FAIL(where + "config of key[" + key + "]: " + load.error);
        record = *load.value;
    } else {
        record = entry;
    }
    if (!record.is_table()) ASSERT_FAIL(where + "config of key[" + key + "] is not a record");
    // The writes below go to this copy and leave the table that came from the module or the
    // registry as it was.
    record = Function::copy(record);
    if (!record.get(kScriptPath).is_string()) ASSERT_FAIL(where + "config of key[" + key + "] has no script_path");
    if (record.get(kProperties).is_nil()) record.set(kProperties, engine::Value::table());
    if (record.get(kResources).is_nil()) record.set(kResources, engine::Value::table());
    if (record.get(kClassName).is_nil()) record.set(kClassName, key);
    record.set(kActived, false);
    record.set(kTiles, engine::Value::table());
    return record;
}
}  // namespace

ConfigManager& ConfigManager::get_instance() { return LevelSession::require("ConfigManager").configs(); }

ConfigManager& ConfigManager::new_instance() {
    // Take the instance anew after this call: a reference got earlier means the replaced manager.
    LevelSession::require("ConfigManager").configs_.reset(new ConfigManager());
    return get_instance();
}

void ConfigManager::load_default_config() {
    engine::Value entries = ConfigRegistry::get_instance().load_entries();
    // Collected aside, because default_record can fail halfway through; the swap comes only once
    // every entry has passed. Entries whose key is not a string are skipped.
    StringMap<engine::Value> loaded;
    entries.as_table().for_each([&](const engine::Value& key, const engine::Value& entry) {
        if (!key.is_string()) return;
        loaded[key.as_string()] = default_record(key.as_string(), entry);
    });
    t_default_config_.swap(loaded);
    reset_to_default();
}

// A reference taken before the key's first write goes on showing the default, as that write lands
// in a new override.
const engine::Value& ConfigManager::get_config(const std::string& key) const {
    auto it = t_available_config_.find(key);
    if (it != t_available_config_.end()) return it->second;
    it = t_default_config_.find(key);
    if (it != t_default_config_.end()) return it->second;
    ASSERT_FAIL("config key[" + key + "] not found !");
}

bool ConfigManager::has_config(const std::string& key) const {
    return t_available_config_.count(key) != 0 || t_default_config_.count(key) != 0;
}

engine::Value ConfigManager::get_properties(const std::string& key) const { return get_config(key).get(kProperties); }

engine::Value ConfigManager::get_tiles(const std::string& key) const { return get_config(key).get(kTiles); }

void ConfigManager::copy_default(const std::string& key) {
    if (t_available_config_.find(key) != t_available_config_.end()) return;
    // With no override yet, get_config can only find the default here, and an unknown key fails
    // before the map or the order is touched.
    engine::Value copy = Function::copy(get_config(key), engine::Value::record({{"resources", "ref"}}));
    t_available_config_.emplace(key, std::move(copy));
    available_order_.push_back(key);
}

engine::Value& ConfigManager::override_of(const std::string& key) {
    copy_default(key);
    return t_available_config_.find(key)->second;
}

void ConfigManager::set_actived(const std::string& key) { override_of(key).set(kActived, true); }

void ConfigManager::set_tiles(const std::string& key, const engine::Value& tiles) {
    override_of(key).set(kTiles, tiles);
}

void ConfigManager::change_properties(const std::string& key, const engine::Value& properties) {
    // Replaces the whole table: a property missing from the new one does not fall back to the
    // default's.
    override_of(key).set(kProperties, properties);
}

void ConfigManager::change_property_by_key(const std::string& key, const std::string& property,
                                           const engine::Value& value) {
    override_of(key).get(kProperties).set(engine::Value(property), value);
}

engine::Value ConfigManager::get_all_actived_config() const {
    engine::Value out = engine::Value::table();
    for (const auto& key : available_order_) {
        // The lookup needs no check, since copy_default adds a key to the map and to the order
        // together and reset_to_default empties both.
        const engine::Value& record = t_available_config_.find(key)->second;
        if (record.get(kActived).truthy()) out.set(engine::Value(key), record);
    }
    return out;
}

void ConfigManager::reset_to_default() {
    t_available_config_.clear();
    available_order_.clear();
}

void ConfigManager::clear() { reset_to_default(); }
