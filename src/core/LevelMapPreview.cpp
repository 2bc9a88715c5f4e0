/*
 * Answers whether a level has a boss from a cache keyed by file path, and parses the map again
 * only when the file's size or write time differs from the cached entry.
 */
#include "core/LevelMapPreview.h"

#include <filesystem>

#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

LevelMapPreview& LevelMapPreview::instance() {
    static LevelMapPreview preview;
    return preview;
}

bool LevelMapPreview::has_boss(int level) {
    const std::string module = std::string(TileMapParser::kLevelsModule) + "level_" + std::to_string(level);
    const std::string found = engine::FileUtils::instance().full_path_for_program(engine::module_relative_path(module));
    // An unresolved file is cached under its module name. Its size query fails and the time stays
    // at the default, so the stamp repeats and the failed load is not tried again until a file
    // turns up.
    const std::string& path = found.empty() ? module : found;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const auto written = ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
    const std::int64_t time = written.time_since_epoch().count();
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.size == size && it->second.time == time) return it->second.boss;

    // Counts failed loads too.
    ++reads_;
    Entry entry{size, time, false};
    engine::ModuleLoad map = engine::load_data_module(module);
    if (!map) engine::logf("level map of level %d: %s", level, map.error.c_str());
    else entry.boss = TileMapParser::is_true(TileMapParser::properties_of((*map.value)["properties"])["has_boss"]);
    entries_[path] = entry;
    return entry.boss;
}
