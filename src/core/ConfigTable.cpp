#include "core/ConfigTable.h"

#include <unordered_map>

#include "engine/base/Json.h"
#include "engine/base/NumberRange.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// "script.bag_info" and "script/bag_info" both become "script/bag_info"; empty when the name
// could leave the table folders.
std::string canonical_name(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '.') c = '/';
    if (out.empty() || out.front() == '/' || out.back() == '/' || out.find("//") != std::string::npos ||
        out.find('\\') != std::string::npos)
        return "";
    return out;
}

}  // namespace

engine::Value ConfigTable::load(const std::string& name) {
    static std::unordered_map<std::string, engine::Value> loaded;
    std::string canonical = canonical_name(name);
    // A bad name is kept under itself, so its error is logged once too.
    const std::string& key = canonical.empty() ? name : canonical;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::string error = "bad table name";
    engine::Value table = canonical.empty() ? engine::Value() : read(canonical, &error);
    if (!table.is_table()) {
        engine::log("config table " + name + ": " + error);
        table = engine::Value::table();
    }
    loaded.emplace(key, table);
    return table;
}

engine::Value ConfigTable::read(const std::string& name, std::string* error) {
    std::string relative = name + ".json";
    std::string path = engine::FileUtils::instance().full_path_for_asset(relative);
    if (path.empty()) {
        *error = "not found (" + relative + ")";
        return {};
    }
    auto text = engine::FileUtils::read_file(path);
    if (!text) {
        *error = "cannot read " + path;
        return {};
    }
    std::string parse_error;
    auto parsed = engine::parse_json(*text, &parse_error);
    if (!parsed) {
        *error = path + ": " + parse_error;
        return {};
    }
    if (!parsed->is_table()) {
        *error = path + ": not a table of rows";
        return {};
    }
    // JSON object keys are text: the table's keys are whole numbers.
    engine::Value rows = engine::Value::table();
    for (const auto& [k, v] : parsed->as_table().entries()) {
        long long number = 0;
        if (k.is_string() && !engine::whole_number(k.as_string(), number)) {
            *error = path + ": key \"" + k.as_string() + "\" is not a whole number";
            return {};
        }
        rows.set(k.is_string() ? engine::Value(number) : k, v);
    }
    return rows;
}
