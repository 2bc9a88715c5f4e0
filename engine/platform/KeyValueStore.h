#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small flags and numbers of the device: booleans, integers and strings by key, kept as one
// JSON file in the writable directory. Every change is written at once (atomically, the old
// file kept as the backup); a missing or unreadable file loads as its backup or as empty.
// A value of another type than the one asked for reads as the default.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "key_value_store.json";

    // Loaded from the writable directory on first use.
    static KeyValueStore& instance();

    bool get_bool(const std::string& key, bool fallback = false) const;
    int64_t get_int(const std::string& key, int64_t fallback = 0) const;
    std::string get_string(const std::string& key, const std::string& fallback = "") const;
    // Each returns false, after logging, when the file could not be written (the value stays
    // in memory and goes out with the next write) or when a key or text is not UTF-8 (refused).
    bool set_bool(const std::string& key, bool value);
    bool set_int(const std::string& key, int64_t value);
    bool set_string(const std::string& key, const std::string& value);
    bool has_key(const std::string& key) const;
    bool remove_key(const std::string& key);
    // Writes what a failed write left unsaved.
    bool flush();

    // Loads again from the current writable directory (tests change it).
    void reload();
    const std::string& file_path() const { return path_; }

private:
    using Entry = std::variant<bool, int64_t, std::string>;

    KeyValueStore();
    template <class T>
    T get(const std::string& key, const T& fallback, const char* type) const;
    bool put(const std::string& key, Entry value);
    bool load_from(const std::string& file, const std::string& text);
    bool save();

    std::string path_;
    std::map<std::string, Entry> entries_;
    bool dirty_ = false;
};

}  // namespace engine
