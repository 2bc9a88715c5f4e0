#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/StringHash.h"
#include "engine/base/Value.h"

// The class configs of the run: one default record per class key, loaded from the registry,
// and on top of them the current level's overrides. A record holds script_path, class_name,
// properties (name to value), resources (list of pooled resource keys), cache_count,
// will_recycle, actived and tiles. Every write makes the key's override first (a deep copy of
// the default sharing its resources list), so defaults never change during a run.
class ConfigManager {
public:
    static ConfigManager& get_instance();
    // Replaces the manager by a new, empty one.
    static ConfigManager& new_instance();

    // Loads every registry entry into the defaults, completes them and drops the overrides.
    // A broken entry or default config is an error and leaves the earlier defaults in place.
    void load_default_config();

    // The level's override, else the default; "config key[%s] not found !" when neither.
    const engine::Value& get_config(const std::string& key) const;
    bool has_config(const std::string& key) const;
    engine::Value get_properties(const std::string& key) const;
    engine::Value get_tiles(const std::string& key) const;

    void set_actived(const std::string& key);
    void set_tiles(const std::string& key, const engine::Value& tiles);
    void change_properties(const std::string& key, const engine::Value& properties);
    void change_property_by_key(const std::string& key, const std::string& property, const engine::Value& value);

    // Key to override record of every key the level wrote for and marked used, in the order the
    // level first wrote them.
    engine::Value get_all_actived_config() const;

    void reset_to_default();
    void clear();
    // Makes the key's override from its default when it has none.
    void copy_default(const std::string& key);

private:
    friend class LevelSession;
    ConfigManager() = default;
    engine::Value& override_of(const std::string& key);

    StringMap<engine::Value> t_default_config_;
    StringMap<engine::Value> t_available_config_;
    std::vector<std::string> available_order_;
};
