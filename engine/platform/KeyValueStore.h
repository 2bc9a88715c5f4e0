#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Small flags and numbers of the device: booleans, integers and strings by key, kept as one
// JSON file in the writable directory. Every change is written at once (atomically, the old
// file kept as the backup); a missing or unreadable file loads as its backup or as empty.
// A value of another type than the one asked for reads as the default. A value that changes
// every second (set_int_later) is written by the worker instead, so its syncs freeze no frame.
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
    // Readable at once; the file is written on the worker, atomically, and a newer write of either
    // kind always wins. Changes made faster than the disk takes them go out as one write. A failed
    // write is logged and goes out with the next one; the worker's last writes run before exit.
    void set_int_later(const std::string& key, int64_t value);
    bool has_key(const std::string& key) const;
    bool remove_key(const std::string& key);
    // Writes what a failed write left unsaved.
    bool flush();

    // Loads again from the current writable directory (tests change it), after the worker's
    // writes of this store have landed.
    void reload();
    const std::string& file_path() const { return path_; }

private:
    using Entry = std::variant<bool, int64_t, std::string>;

    KeyValueStore();
    template <class T>
    T get(const std::string& key, const T& fallback, const char* type) const;
    bool put(const std::string& key, Entry value);
    bool load_from(const std::string& file, const std::string& text);
    std::string text() const;
    bool save();

    std::string path_;
    std::map<std::string, Entry> entries_;
    bool dirty_ = false;
};

}  // namespace engine
