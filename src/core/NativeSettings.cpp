/*
 * Reads one named section of the settings file afresh on each call; a missing or malformed file
 * yields an empty table, from which flag() returns its fallback.
 */
#include "core/NativeSettings.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

Value NativeSettings::section(const std::string& name) {
    const std::string path = engine::FileUtils::instance().writable_dir() + kFileName;
    // Returning before the load keeps an absent file out of the log.
    if (!engine::FileUtils::is_file(path)) return Value::table();
    engine::ModuleLoad load = engine::load_data_file(path);
    if (!load || !load.value->is_table()) {
        engine::log("native settings " + path + " unreadable, ignored: " + load.error);
        return Value::table();
    }
    Value s = load.value->get(name);
    return s.is_table() ? s : Value::table();
}

bool NativeSettings::flag(const Value& section, const char* field, bool fallback) {
    Value v = section.get(field);
    return v.is_bool() ? v.as_bool() : fallback;
}
