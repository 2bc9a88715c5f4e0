#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Geometry.h"
#include "engine/platform/FileUtils.h"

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
        std::string file;    // the map's path, or its module name when it was not found
        const ClassEntry* find(const std::string& name) const;
    };

    // Answers whether the configuration manager knows a class key (span phases name classes).
    using KnownClass = std::function<bool(const std::string&)>;
    explicit TileMapParser(KnownClass known_class);

    // A map's flag: true, or the text "true" (older exports write every property as text).
    static bool is_true(const engine::Value& v);
    // The properties of a map or a tile as one record, whichever form the export wrote.
    static engine::Value properties_of(const engine::Value& props);

    // Where a map comes from: a data module along the program lookup, or a file of its own (a
    // developer run); errors name the file the map was read from.
    struct MapSource {
        std::string module;
        std::string file;  // empty: the module is looked up
    };

    // `level_number` names the boss script and span file; a weekly board passes none.
    Result parse(const MapSource& map, std::optional<int> level_number);
    Result parse(const std::string& map_module, std::optional<int> level_number) {
        return parse(MapSource{map_module, ""}, level_number);
    }

    static constexpr const char* kLevelsModule = "GameEx.Resources.Levels.";
    // The boss script or span file ("boss", "span") of a level: a map read from a file of its
    // own (map_file) finds them beside it, else, like every map of the levels' modules, as
    // modules of that folder (where a hot update shadows them). An error and no path: none.
    static engine::ModuleLoad companion(const std::string& map_file, const std::string& stem, int level_number);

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
    // Adds a piece to the canvas; past the piece limit the map is refused.
    void place(Placement p);
    void check_intervals(const engine::Value& properties, const std::string& where) const;
    void check_fence(const Placement& p, const std::string& where);
    [[noreturn]] void fail(const std::string& what) const;
    // A number of the map: nil gives the fallback; anything but a number in [lo, hi] fails,
    // naming `where` (the entry and its field).
    double number(const engine::Value& v, const std::string& where, double fallback, double lo, double hi) const;
    // Results of arithmetic on map numbers are checked too: a sum or product may overflow.
    void check_finite(double v, const std::string& where) const;

    struct Tileset {
        std::string name;
        double firstgid = 0, tilecount = 0;
        engine::Value tiles;
    };

    KnownClass known_class_;
    std::string module_;
    std::string file_;      // named by every error
    std::string map_file_;  // a developer run's own map file, or empty
    double width_ = 0, height_ = 0, tile_width_ = 0, tile_height_ = 0;
    std::vector<Tileset> tilesets_;
    Result result_;
    std::vector<std::pair<std::string, int>> activating_;
    std::set<std::pair<std::string, int>> activated_tiles_;
};
