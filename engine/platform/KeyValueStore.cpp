/*
 * Keeps the store as a map in memory and writes it out whole on a change. Loading tries the main
 * file, then the newest whole copy that FileUtils finds, and else starts empty. The plain setters
 * go through put(), which saves before it returns; set_int_later changes the same map but leaves
 * the write to SaveQueue's worker. dirty_ links the two: a failed write leaves it true, and then
 * the next change or flush() writes even if the value given is the stored one.
 */
#include "engine/platform/KeyValueStore.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
using json = nlohmann::json;

const char* type_name(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a fraction";
        case json::value_t::string: return "a string";
        case json::value_t::null: return "null";
        case json::value_t::array: return "a list";
        default: return "an object";
    }
}

// The numbers follow the order of the types in Entry; reordering them there means changing this
// switch.
const char* entry_type(const std::variant<bool, int64_t, std::string>& e) {
    switch (e.index()) {
        case 0: return "a boolean";
        case 1: return "an integer";
        default: return "a string";
    }
}

void note(const std::string& text) { log("key-value store: " + text); }

void note_unsaved(const std::string& path) {
    note("could not save " + path + "; the change is kept in memory until the next write");
}

// A whole store file: JSON text of one object.
bool whole_store(const std::string& text) {
    // The false turns parse exceptions off: broken text comes back as a discarded value, so a
    // damaged file is an answer here, not a throw.
    const json doc = json::parse(text, nullptr, false);
    return !doc.is_discarded() && doc.is_object();
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() { reload(); }

void KeyValueStore::reload() {
    if (!path_.empty()) SaveQueue::wait(path_);  // the last file's queued write lands first
    path_ = FileUtils::instance().writable_dir() + kFileName;
    entries_.clear();
    dirty_ = false;
    const bool main_exists = FileUtils::is_file(path_);
    if (main_exists) {
        auto text = FileUtils::read_file(path_);
        if (!text) note("cannot read " + path_);
        else if (load_from(path_, *text)) return;
    }
    entries_.clear();
    // whole_store and load_from accept the same texts, one JSON object parsed to its end, so a
    // copy chosen here is not refused on loading.
    auto copy = FileUtils::read_whole(path_, whole_store);
    if (copy && load_from(copy->from, copy->text)) {
        const bool backup = copy->from == path_ + ".bak";
        note(std::string(main_exists ? "unreadable " : "missing ") + path_ +
             (backup ? ": loaded the previous copy " : ": loaded the write left before its rename, ") + copy->from);
        return;
    }
    if (!main_exists && !FileUtils::is_file(path_ + ".bak")) return;  // a fresh install: nothing stored yet
    note("no readable copy of " + path_ + "; starting empty");
}

// entries_ is replaced only once the text has proved to be an object. An entry of an unusable type
// is dropped alone and the others load; the next save then writes the file without it.
bool KeyValueStore::load_from(const std::string& file, const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        note(file + " is not valid JSON (" + e.what() + ")");
        return false;
    }
    if (!doc.is_object()) {
        note(file + " holds " + type_name(doc) + ", not a table of keys");
        return false;
    }
    entries_.clear();
    for (auto& [key, v] : doc.items()) {
        // The order of these tests matters: is_number_integer() is true for unsigned numbers too,
        // so the range check comes before it. 9223372036854775807 loads; 9223372036854775808 is
        // dropped instead of turning negative.
        if (v.is_boolean()) entries_[key] = v.get<bool>();
        else if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))
            note("dropped \"" + key + "\" of " + file + ": " + v.dump() + " is too large an integer");
        else if (v.is_number_integer()) entries_[key] = v.get<int64_t>();
        else if (v.is_string()) entries_[key] = v.get<std::string>();
        else note("dropped \"" + key + "\" of " + file + ": " + type_name(v) + " is not a boolean, integer or string");
    }
    return true;
}

// Nothing is converted: a stored integer 1 read by get_bool gives the fallback and a log line, and
// stays stored. A missing key gives the fallback silently.
template <class T>
T KeyValueStore::get(const std::string& key, const T& fallback, const char* type) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    note("\"" + key + "\" holds " + entry_type(it->second) + ", not " + type + "; using the default");
    return fallback;
}

bool KeyValueStore::get_bool(const std::string& key, bool fallback) const { return get(key, fallback, "a boolean"); }

int64_t KeyValueStore::get_int(const std::string& key, int64_t fallback) const {
    return get(key, fallback, "an integer");
}

std::string KeyValueStore::get_string(const std::string& key, const std::string& fallback) const {
    return get(key, fallback, "a string");
}

bool KeyValueStore::set_bool(const std::string& key, bool value) { return put(key, value); }
bool KeyValueStore::set_int(const std::string& key, int64_t value) { return put(key, value); }
bool KeyValueStore::set_string(const std::string& key, const std::string& value) { return put(key, value); }

bool KeyValueStore::has_key(const std::string& key) const { return entries_.count(key) > 0; }

bool KeyValueStore::remove_key(const std::string& key) {
    // With dirty_ set, removing even an absent key saves, which retries the earlier failed write.
    if (entries_.erase(key) == 0 && !dirty_) return true;
    dirty_ = true;
    return save();
}

bool KeyValueStore::put(const std::string& key, Entry value) {
    auto* text = std::get_if<std::string>(&value);
    // JSON holds only UTF-8 text; one bad string would make every later save fail.
    if (!Utf8::valid(key) || (text && !Utf8::valid(*text))) {
        note("refused \"" + key + "\": keys and texts must be UTF-8");
        return false;
    }
    auto it = entries_.find(key);
    // Variants compare their type first, so putting the integer 1 over true is a change and is
    // written.
    if (it != entries_.end() && it->second == value && !dirty_) return true;
    entries_[key] = std::move(value);
    dirty_ = true;
    return save();
}

void KeyValueStore::set_int_later(const std::string& key, int64_t value) {
    if (!Utf8::valid(key)) {
        note("refused \"" + key + "\": keys and texts must be UTF-8");
        return;
    }
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == Entry(value) && !dirty_) return;
    entries_[key] = value;
    const std::string path = path_;
    // text() runs here, so the worker gets a finished copy and never reads entries_. The copy
    // holds all keys, as does a save() made after it, so the newer write can replace this one
    // without losing the value. path is captured by value because reload() may change path_ before
    // the completion runs.
    SaveQueue::save_later(path_, text(), whole_store, [path](bool ok) {
        if (ok) return;
        note_unsaved(path);
        instance().dirty_ = true;
    });
}

bool KeyValueStore::flush() { return !dirty_ || save(); }

std::string KeyValueStore::text() const {
    // Starting from an object makes an empty store "{}"; a default json would print "null", which
    // whole_store refuses.
    json doc = json::object();
    for (auto& [key, e] : entries_) std::visit([&](const auto& v) { doc[key] = v; }, e);
    return doc.dump(2) + "\n";
}

bool KeyValueStore::save() {
    if (!SaveQueue::save_now(path_, text(), whole_store)) {
        note_unsaved(path_);
        return false;
    }
    // One good write clears all earlier failures, since the file holds the whole map.
    dirty_ = false;
    return true;
}

}  // namespace engine
