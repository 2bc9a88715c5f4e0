#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Geometry.h"

// Reads one level map (the tile-map editor's JSON export), with the level's optional boss script
// and span file, into per-level class configs and the ordered list of pieces to place.
// A new parser serves one parse and keeps nothing afterwards. Broken data throws LevelDataError.
class TileMapParser {
public:
    // Settings of one class for the level; `tiles` is a list of {id, properties}, each tile's
    // properties holding its folded "ref" list.
    struct ClassEntry {
        std::string name;
        engine::Value properties;
        bool actived = false;
        engine::Value tiles;
    };
    // One piece to place, in level space (x right, y up).
    struct Placement {
        std::string name;
        engine::Vec2 position;
        engine::Value properties;
    };
    struct Result {
        std::vector<ClassEntry> config;  // in order of first mention
        std::vector<Placement> canvas;
        bool has_span = false;
        engine::Value boss;  // the level's boss script as read; nil when the level has no boss
        const ClassEntry* find(const std::string& name) const;
    };

    // Answers whether the configuration manager knows a class key (span phases name classes).
    using KnownClass = std::function<bool(const std::string&)>;
    explicit TileMapParser(KnownClass known_class);

    // A map's flag: true, or the text "true" (older exports write every property as text).
    static bool is_true(const engine::Value& v);

    // Where a map comes from: a data module along the program lookup, or a file of its own (a
    // developer run); the module name is what errors name either way.
    struct MapSource {
        std::string module;
        std::string file;  // empty: the module is looked up
    };

    // `level_number` names the boss script and span file; a weekly board passes none.
    Result parse(const MapSource& map, std::optional<int> level_number);
    Result parse(const std::string& map_module, std::optional<int> level_number) {
        return parse(MapSource{map_module, ""}, level_number);
    }

private:
    ClassEntry& entry(const std::string& name);
    ClassEntry* find_entry(const std::string& name);
    void read_tilesets(const engine::Value& map);
    void read_boss(const engine::Value& map_properties, std::optional<int> level_number);
    void read_span(int level_number);
    void read_tile_layer(const engine::Value& layer);
    void read_object_layer(const engine::Value& layer);
    // Makes a class active and, given a tile, every class its references name, recursively.
    void activate(const std::string& name, std::optional<int> tile_index);
    void check_fence(const Placement& p, const std::string& where);
    [[noreturn]] void fail(const std::string& what) const;

    struct Tileset {
        std::string name;
        double firstgid = 0, tilecount = 0;
        engine::Value tiles;
    };

    KnownClass known_class_;
    std::string module_;
    std::string map_file_;  // a developer run's own map file, or empty
    double width_ = 0, height_ = 0, tile_width_ = 0, tile_height_ = 0;
    std::vector<Tileset> tilesets_;
    Result result_;
    std::vector<std::pair<std::string, int>> activating_;
    std::set<std::pair<std::string, int>> activated_tiles_;
};
