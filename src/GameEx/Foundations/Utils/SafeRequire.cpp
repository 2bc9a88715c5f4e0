/*
 * Loads data by name from a table file, its backup copies or a packaged module, in that order, and
 * keeps what it loaded in one map for the process. SAFE_REQUIRE and SAFE_REQUIRE_NIL share
 * load_kept and differ in what they return for a failure. SAFE_REQUIRE_WITH_ID goes past the map
 * and reads the account's file directly.
 */
#include "GameEx/Foundations/Utils/SafeRequire.h"

#include <optional>
#include <unordered_map>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "core/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::unordered_map<std::string, engine::Value>& kept() {
    static std::unordered_map<std::string, engine::Value> tables;
    return tables;
}

std::optional<engine::Value> read_table_file(const std::string& path) {
    auto text = engine::FileUtils::read_file(path);
    if (!text) return std::nullopt;
    auto result = TableFileReader::read(*text);
    if (!result) engine::log("table file " + path + " unreadable: " + result.error);
    return result.value;
}

// The main file, else the newest whole copy of it: a write stopped before its rename, or the
// generation before.
std::optional<engine::Value> read_with_backup(const std::string& fileName) {
    std::string path = FileManipulator::getInstance().pathFor(fileName);
    if (auto v = read_table_file(path)) return v;
    auto copy = engine::FileUtils::read_whole(path, TableFileReader::whole);
    if (!copy) return std::nullopt;
    // Logged when the main file exists but did not parse; a missing one is replaced by the copy
    // silently.
    if (engine::FileUtils::is_file(path))
        engine::log("table file " + path + (copy->from == path + ".bak" ? " restored from its backup"
                                                                         : " restored from " + copy->from));
    return TableFileReader::read(copy->text).value;
}

std::optional<engine::Value> load(const std::string& name) {
    // A dotted name skips the writable directory, so a file there cannot stand in for program
    // data.
    if (name.find('.') == std::string::npos) {
        if (auto v = read_with_backup(name)) return v;
    }
    engine::ModuleLoad module = engine::load_data_module(name);
    if (module) return module.value;
    if (!module.path.empty()) engine::log(module.error);  // found but broken
    return std::nullopt;
}

engine::Value load_kept(const std::string& name) {
    auto it = kept().find(name);
    if (it != kept().end()) return it->second;
    auto v = load(name);
    // Failures are not kept, so a file that appears later is found by the next call.
    if (!v) return engine::Value();
    kept().emplace(name, *v);
    return *v;
}

}  // namespace

engine::Value SAFE_REQUIRE(const std::string& name) {
    engine::Value v = load_kept(name);
    // The empty table is new each time; entries a caller adds to it are not seen by the next call.
    return v.is_nil() ? engine::Value::table() : v;
}

engine::Value SAFE_REQUIRE_NIL(const std::string& name) { return load_kept(name); }

engine::Value SAFE_REQUIRE_WITH_ID(const std::string& name) {
    auto fileName = AppGlobals::instance().account_file_name(name);
    if (!fileName) return engine::Value::table();
    // SAFE_REQUIRE may have kept the same file under its full name; dropping that copy makes its
    // next load read the file again too.
    SAFE_REQUIRE_DROP(*fileName);
    auto v = read_with_backup(*fileName);
    return v ? *v : engine::Value::table();
}

void SAFE_REQUIRE_DROP(const std::string& name) { kept().erase(name); }
