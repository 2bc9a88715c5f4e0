/*
 * Turns an editor map, with optional boss and span files, into a list of class entries (config)
 * and a list of placed pieces (canvas). parse runs the stages in a fixed order: tilesets and
 * object layers create the entries, numbered references are folded into lists, boss and span data
 * activate classes, and then the layers place pieces and activate what their tiles refer to.
 * Entries still inactive at the end are dropped. Tables are shared handles, so a change made to a
 * tile in one stage is seen by the later ones. Bad data mostly throws, while a cell or shape that
 * cannot be placed is logged and skipped.
 */
#include "GameEx/Foundations/TileMapParser.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "GameEx/Foundations/LevelDataError.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

namespace {

// These shift map positions into level coordinates: the lower left corner of an unshifted map
// lands at (40, 220).
constexpr double kBoardLeft = 40;
constexpr double kBoardBottom = 220;
// The editor keeps horizontal, vertical, diagonal and hexagonal flips in the top four bits.
constexpr double kFirstFlagBit = 268435456.0;  // 2^28
// Bounds of what a map may say: far beyond any board, well inside what the loops, the integer
// conversions and the physics can hold.
constexpr double kMaxCellsASide = 10000;
constexpr double kMaxExtent = 1e6;  // coordinates, sizes and offsets, in level units
constexpr double kMaxDegrees = 1e6;
constexpr int kMaxRefs = 1000;
// Far beyond any real level, and what keeps a frame of it in milliseconds.
constexpr std::size_t kMaxPieces = 2000;
constexpr int64_t kMaxLinePoints = 1000;
// One physics sub-step: a timer faster than it does nothing the next step would see.
constexpr double kMinInterval = 1.0 / 120;

std::string number_text(double v) { return Value(v).describe(); }

// parse keeps these classes in the result even when the map never mentions them; their entries may
// then have empty properties.
const std::vector<std::string> kSpecialClasses = {"ColorfulSugar", "CrossSugar", "BombSugar",
                                                  "LightningSugar", "LineSugar"};

bool flag(const Value& v) { return TileMapParser::is_true(v); }

// The editor writes properties as a list of {name, type, value}; older exports wrote a plain
// record. Either way the result is a new record.
Value properties_record(const Value& props) {
    Value out = Value::table();
    if (!props.is_table()) return out;
    // The first element decides the format for the whole table. A list such as [{name: "hp",
    // value: 3}] becomes {hp: 3}; a row without a text name is dropped, and a repeated name keeps
    // its last value.
    Value first = props[1];
    if (first.is_table() && first["name"].is_string()) {
        for (const Value& p : props.as_table().sequence())
            if (p["name"].is_string()) out.set(p["name"], p["value"]);
        return out;
    }
    props.as_table().for_each([&](const Value& k, const Value& v) { out.set(k, v); });
    return out;
}

// Tiles as a list of {id, properties}. Current exports list them; older ones kept a record keyed
// by the tile index, with the properties in a separate "tileproperties" record.
Value tile_list(const Value& tileset) {
    Value out = Value::table();
    const Value tiles = tileset["tiles"];
    if (tiles.is_table() && tiles[1].is_table()) {
        for (const Value& t : tiles.as_table().sequence())
            out.push(Value::record({{"id", t["id"].to_number(-1)},
                                    {"properties", properties_record(t["properties"])}}));
        return out;
    }
    Value by_index = Value::table();
    // One tile may appear in both older records. by_index finds the tile made first, so it is
    // listed once, and properties added later replace earlier ones of the same name.
    auto add = [&](const Value& key, const Value& props) {
        Value tile = by_index.get(key);
        if (tile.is_nil()) {
            // A key that gives no number becomes id -1, which read_tilesets refuses.
            tile = Value::record({{"id", key.to_number(-1)}, {"properties", Value::table()}});
            by_index.set(key, tile);
            out.push(tile);
        }
        Value merged = properties_record(props);
        merged.as_table().for_each([&](const Value& k, const Value& v) { tile["properties"].set(k, v); });
    };
    if (tiles.is_table())
        tiles.as_table().for_each([&](const Value& k, const Value& t) { add(k, t["properties"]); });
    if (tileset["tileproperties"].is_table())
        tileset["tileproperties"].as_table().for_each([&](const Value& k, const Value& p) { add(k, p); });
    return out;
}

// Gives the tile's own table, not a copy, so a write to it reaches every holder of that tile. A
// tile without an entry gives nil, which callers have to expect.
Value tile_properties(const Value& tiles, double index) {
    if (!tiles.is_table()) return Value();
    for (const Value& t : tiles.as_table().sequence())
        if (t["id"].to_number(-1) == index) return t["properties"];
    return Value();
}

// ref_key("ref_prob_", 2) is "ref_prob_2".
std::string ref_key(const char* stem, int i) { return std::string(stem) + std::to_string(i); }

// Folds "ref_number" and the numbered "ref_type_%d", "ref_tile_index_%d", "ref_prob_%d" into a
// list "ref" of {type, tile_index, prob}, removing the flat keys.
void fold_refs(const Value& props, const std::function<void(const std::string&)>& fail) {
    // With ref_number 2, the keys ref_type_1 and ref_type_2 and their companions become ref[1] and
    // ref[2]. A part that is absent stays nil in its record.
    const Value count = props["ref_number"];
    const double n_read = count.to_number(0);
    // A count that is not numeric has already been read as 0, so its type is tested separately.
    // The floor test refuses fractions, which keeps the cast below exact.
    if (!count.is_nil() && (!count.is_numeric() || n_read < 0 || n_read > kMaxRefs || n_read != std::floor(n_read)))
        fail("ref_number " + count.describe() + " is not a whole number from 0 to " + std::to_string(kMaxRefs));
    const int n = static_cast<int>(n_read);
    Value refs = Value::table();
    for (int i = 1; i <= n; ++i) {
        refs.push(Value::record({{"type", props[ref_key("ref_type_", i)]},
                                 {"tile_index", props[ref_key("ref_tile_index_", i)]},
                                 {"prob", props[ref_key("ref_prob_", i)]}}));
        // Setting a key to nil removes it.
        for (const char* stem : {"ref_type_", "ref_tile_index_", "ref_prob_"}) props.set(ref_key(stem, i), Value());
    }
    props.set("ref_number", Value());
    // Written even when no count was given, so each folded tile has a "ref" list, possibly an
    // empty one.
    props.set("ref", refs);
}

// An object's shape: the "shape" text when the export writes one, else what its own fields say.
std::string shape_of(const Value& obj) {
    // An explicit shape text wins without a look at the other fields, so "polyline" can be
    // returned for an object that has no points; read_object_layer checks for that. An object with
    // no sign of another shape is a rectangle.
    if (obj["shape"].is_string()) return obj["shape"].as_string();
    if (obj["polyline"].is_table()) return "polyline";
    if (flag(obj["ellipse"])) return "ellipse";
    if (obj["polygon"].is_table()) return "polygon";
    if (flag(obj["point"])) return "point";
    if (obj["text"].is_table()) return "text";
    return "rectangle";
}

std::string tile_name(const std::string& cls, int index) {
    return "tile " + std::to_string(index) + " of " + cls;
}

}  // namespace

const TileMapParser::ClassEntry* TileMapParser::Result::find(const std::string& name) const {
    for (const auto& e : config)
        if (e.name == name) return &e;
    return nullptr;
}

engine::ModuleLoad TileMapParser::companion(const std::string& map_file, const std::string& stem, int level_number) {
    const std::string name = stem + "_" + std::to_string(level_number);
    // For a map in folder maps, stem "boss" and level 7, maps/boss_7.json is tried first. When it
    // does not exist, or the map came from a module, the levels module of the same name is loaded.
    if (!map_file.empty()) {
        const std::string beside = (std::filesystem::path(map_file).parent_path() / (name + ".json")).string();
        if (engine::FileUtils::is_file(beside)) return engine::load_data_file(beside);
    }
    return engine::load_data_module(kLevelsModule + name);
}

engine::Value TileMapParser::properties_of(const engine::Value& props) { return properties_record(props); }

bool TileMapParser::is_true(const Value& v) {
    if (v.is_bool()) return v.as_bool();
    // Only the exact text "true" counts: "True", "1" and the number 1 all read as false.
    return v.is_string() && v.as_string() == "true";
}

TileMapParser::TileMapParser(KnownClass known_class) : known_class_(std::move(known_class)) {}

// Throws and never returns, so the lines after a check can rely on it having passed. The file
// named is file_, which parse sets before its first check.
void TileMapParser::fail(const std::string& what) const { throw LevelDataError(file_, what); }

double TileMapParser::number(const Value& v, const std::string& where, double fallback, double lo, double hi) const {
    // Nil is the one value that gets the fallback; a value of the wrong type is an error instead
    // of a silent default.
    if (v.is_nil()) return fallback;
    if (!v.is_number()) fail(where + " is " + v.describe() + ", not a number");
    const double d = v.as_number();
    // Written as a negated range test so that NaN, for which both comparisons are false, fails as
    // well.
    if (!(d >= lo && d <= hi))
        fail(where + " " + v.describe() + " is out of range (" + number_text(lo) + " to " + number_text(hi) + ")");
    return d;
}

void TileMapParser::check_finite(double v, const std::string& where) const {
    if (!std::isfinite(v)) fail(where + " comes out as " + number_text(v));
}

TileMapParser::ClassEntry* TileMapParser::find_entry(const std::string& name) {
    for (auto& e : result_.config)
        if (e.name == name) return &e;
    return nullptr;
}

TileMapParser::ClassEntry& TileMapParser::entry(const std::string& name) {
    if (ClassEntry* e = find_entry(name)) return *e;
    // A new class starts inactive, with empty properties and tiles. It reaches the result only if
    // a later step sets actived.
    result_.config.push_back({name, Value::table(), false, Value::table()});
    return result_.config.back();
}

TileMapParser::Result TileMapParser::parse(const MapSource& map_source, std::optional<int> level_number) {
    module_ = map_source.module;
    file_ = map_source.file.empty() ? map_source.module : map_source.file;
    map_file_ = map_source.file;
    // State left by an earlier parse, including one that threw halfway, is dropped here, so the
    // same parser can be used again.
    tilesets_.clear();
    result_ = Result();
    activating_.clear();
    activated_tiles_.clear();

    // Loaded afresh every time: the tables read here are changed in place.
    engine::ModuleLoad load = map_source.file.empty() ? engine::load_data_module(map_source.module)
                                                      : engine::load_data_file(map_source.file);
    // From here on errors name the path that was really read, not the module name.
    if (!load.path.empty()) file_ = load.path;
    result_.file = file_;
    if (!load) fail("cannot read the level map (" + load.error + ")");
    const Value map = *load.value;
    if (!map.is_table()) fail("the level map is not a record");
    // A missing size reads as 0 and is refused by the checks below.
    width_ = map["width"].to_number(0);
    height_ = map["height"].to_number(0);
    tile_width_ = map["tilewidth"].to_number(0);
    tile_height_ = map["tileheight"].to_number(0);
    // Whole sizes up to 10000 keep the later casts to int exact, and at most 10000 x 10000 = 100
    // million cells keeps the cell index within int.
    if (!(width_ >= 1 && height_ >= 1 && width_ <= kMaxCellsASide && height_ <= kMaxCellsASide) ||
        width_ != std::floor(width_) || height_ != std::floor(height_))
        fail("width and height must be whole numbers of cells from 1 to " + number_text(kMaxCellsASide) + " (" +
             map["width"].describe() + " x " + map["height"].describe() + ")");
    if (!(tile_width_ > 0 && tile_height_ > 0 && tile_width_ <= kMaxExtent && tile_height_ <= kMaxExtent))
        fail("tilewidth and tileheight must be positive, up to " + number_text(kMaxExtent) + " (" +
             map["tilewidth"].describe() + " x " + map["tileheight"].describe() + ")");
    // A map without layers or tilesets is still accepted; the log line tells why the board comes
    // out empty.
    if (!map["layers"].is_table()) engine::log(file_ + ": the level map has no layers list; it places nothing");
    if (!map["tilesets"].is_table()) engine::log(file_ + ": the level map has no tilesets list; its cells place nothing");

    read_tilesets(map);
    // Has to follow read_tilesets, which sets actived from the tileset's own property and would
    // otherwise switch a special class off again.
    for (const auto& name : kSpecialClasses) entry(name).actived = true;

    const std::vector<Value> layers = map["layers"].is_table() ? map["layers"].as_table().sequence()
                                                               : std::vector<Value>{};
    for (const Value& layer : layers) {
        if (layer["type"] != Value("objectgroup")) continue;
        if (!layer["name"].is_string()) fail("an object layer has no name (its class key)");
        // A layer with the name of a tileset shares its entry: the layer's properties replace the
        // tileset's, while the tiles stay.
        ClassEntry& e = entry(layer["name"].as_string());
        e.properties = properties_record(layer["properties"]);
        // The class is kept even when its layer holds no objects.
        e.actived = true;
    }

    const Value map_properties = properties_record(map["properties"]);
    // A board that keeps no piece would count every removal as one too many.
    if (const Value volume = map_properties["sugar_volume"]; !volume.is_nil() && !(volume.is_numeric() && volume.to_number() >= 1))
        fail("sugar_volume " + volume.describe() + " is not a count of pieces of 1 or more");
    // The measured sizes overwrite map properties that happen to have the same names.
    map_properties.set("column", width_);
    map_properties.set("row", height_);
    map_properties.set("tile_width", tile_width_);
    map_properties.set("tile_height", tile_height_);
    // Filled after the object layers, so a layer named GameScene cannot replace the level's own
    // settings.
    ClassEntry& world = entry("GameScene");
    world.actived = true;
    world.properties = map_properties;

    // Must run before the boss, span and layer steps, because activate and check_fence read the
    // folded "ref" list. The class entries hold the same tile tables and so see the change too.
    for (const auto& ts : tilesets_)
        for (const Value& tile : ts.tiles.as_table().sequence())
            fold_refs(tile["properties"], [&](const std::string& what) {
                fail(tile_name(ts.name, static_cast<int>(tile["id"].to_number(-1))) + ": " + what);
            });

    read_boss(map_properties, level_number);
    // A board without a level number has no span file to look for.
    if (level_number) read_span(*level_number);

    // Pieces enter the canvas in layer order, and within a layer in the order its reader visits
    // them.
    for (const Value& layer : layers) {
        if (layer["type"] == Value("tilelayer")) read_tile_layer(layer);
        else if (layer["type"] == Value("objectgroup")) read_object_layer(layer);
    }

    // Waits until everything that can activate a class has run.
    std::erase_if(result_.config, [](const ClassEntry& e) { return !e.actived; });
    // Timers are checked after the inactive entries are gone, so a bad interval in an unused class
    // does not stop the level.
    for (const ClassEntry& e : result_.config) {
        check_intervals(e.properties, e.name);
        if (e.tiles.is_table())
            for (const Value& t : e.tiles.as_table().sequence())
                check_intervals(t["properties"], tile_name(e.name, static_cast<int>(t["id"].to_number(-1))));
    }
    // The properties of single objects are held by their placements alone, so the tile check above
    // does not reach them.
    for (const Placement& p : result_.canvas) check_intervals(p.properties, p.name);
    return std::move(result_);
}

void TileMapParser::read_tilesets(const Value& map) {
    if (!map["tilesets"].is_table()) return;
    for (const Value& ts : map["tilesets"].as_table().sequence()) {
        if (!ts["name"].is_string())
            fail("the tileset at firstgid " + ts["firstgid"].describe() +
                 " has no name (an external tileset must be embedded in the map)");
        const std::string where = "tileset \"" + ts["name"].as_string() + "\"";
        // parse fills the GameScene entry itself, so a tileset of that name would have its
        // properties overwritten.
        if (ts["name"].as_string() == "GameScene")
            fail(where + ": GameScene names the level's own settings, not a tileset (rename the tileset)");
        const Value firstgid = ts["firstgid"], tilecount = ts["tilecount"];
        // A tile number has to stay below the flag bits, or a plain cell could not be told from a
        // flipped one.
        if (!firstgid.is_integer() || firstgid.as_number() < 1 || firstgid.as_number() >= kFirstFlagBit)
            fail(where + ": firstgid " + firstgid.describe() + " is not a tile number");
        if (!tilecount.is_integer() || tilecount.as_number() < 0 || tilecount.as_number() >= kFirstFlagBit)
            fail(where + ": tilecount " + tilecount.describe() + " is not a count of tiles");
        Tileset set{ts["name"].as_string(), firstgid.as_number(), tilecount.as_number(), tile_list(ts)};
        for (const Value& t : set.tiles.as_table().sequence()) {
            // A missing id reads as -1 and is refused below, together with fractions and NaN.
            const double id = t["id"].to_number(-1);
            if (!(id >= 0 && id < kFirstFlagBit) || id != std::floor(id))
                fail(where + ": a tile's id " + t["id"].describe() + " is not a tile index");
        }
        ClassEntry& e = entry(set.name);
        e.properties = properties_record(ts["properties"]);
        // A tileset can set "actived" to keep its class in the result without a single tile on the
        // board. Otherwise the class waits for a cell, a reference or a script to activate it.
        e.actived = flag(e.properties["actived"]);
        // The entry and the tileset record share one table, which is how the later folding reaches
        // both.
        e.tiles = set.tiles;
        tilesets_.push_back(std::move(set));
    }
}

void TileMapParser::read_boss(const Value& map_properties, std::optional<int> level_number) {
    // Without the flag a boss file is not even looked for.
    if (!flag(map_properties["has_boss"])) return;
    if (!level_number) fail("has_boss is set, but a weekly board cannot have a boss");
    engine::ModuleLoad load = companion(map_file_, "boss", *level_number);
    // Errors about the boss name its own script, or the expected module name when the load gave no
    // path.
    const std::string script = load.path.empty() ? "GameEx.Resources.Levels.boss_" + std::to_string(*level_number)
                                                 : load.path;
    if (!load || !load.value->is_table())
        fail("has_boss is set, but the boss script " + script + " cannot be read (" +
             (load ? std::string("not a record") : load.error) + ")");
    const Value boss = *load.value;
    result_.boss = boss;
    ClassEntry& e = entry("BossSugar");
    e.actived = true;
    // The class entry gets these three settings, while the whole script goes into the result as
    // boss.
    for (const char* key : {"max_hp", "texture", "hp_stage_config"}) e.properties.set(key, boss[key]);
    // A boss without stages, or a stage without an attack, would never attack or never end a stun.
    const Value stages = boss["hp_stage_config"];
    if (!stages.is_table() || stages.as_table().sequence().empty())
        throw LevelDataError(script, "the boss script has no hp_stage_config stages");
    // The NAN fallback fails the "above 0" test below, so a value that cannot be read never passes
    // as health.
    const double max_hp = boss["max_hp"].to_number(NAN);
    if (!boss["max_hp"].is_numeric() || !(max_hp > 0) || !std::isfinite(max_hp))
        throw LevelDataError(script, "the boss script's max_hp is not a number above 0");
    int i = 0;
    for (const Value& stage : stages.as_table().sequence()) {
        // Counted before the checks, so messages number the stages from 1.
        ++i;
        if (!stage.path({"config", "attack_config"}).is_table())
            throw LevelDataError(script, "boss stage " + std::to_string(i) + " has no attack_config");
        Value type = stage.path({"config", "attack_config", "type"});
        if (!type.is_string())
            throw LevelDataError(script, "boss stage " + std::to_string(i) + " has no attack type");
        // Without a tile index this marks the attack's class as used and follows no references.
        activate(type.as_string(), std::nullopt);
    }
}

void TileMapParser::read_span(int level_number) {
    engine::ModuleLoad load = companion(map_file_, "span", level_number);
    // An empty path means that no span file was found, which is allowed. A path together with a
    // failed load means the file is there but cannot be read, and that stops the level.
    if (!load && load.path.empty()) return;  // no span file: no phases
    const std::string file = load.path;
    if (!load) throw LevelDataError(file, "cannot read the span file (" + load.error + ")");
    const Value phases = *load.value;
    if (!phases.is_table()) throw LevelDataError(file, "the span file is not a list of phases");
    int i = 0;
    // All phases are checked before the next loop changes any. That loop relies on it: special and
    // special_config are tables there, and each type is a known class name.
    for (const Value& phase : phases.as_table().sequence()) {
        ++i;
        const std::string where = "phase " + std::to_string(i) + ": ";
        const Value special = phase["special"];
        const Value configs = special["special_config"];
        if (!special.is_table() || !configs.is_table() || configs.len() == 0)
            throw LevelDataError(file, where + "ERROR! Special config must have value !");
        // One entry of an unknown type is enough to refuse the file.
        for (const Value& c : configs.as_table().sequence())
            if (!c["type"].is_string() || !known_class_(c["type"].as_string()))
                throw LevelDataError(file, where + "ERROR! Special config must have available type ! (" +
                                               c["type"].describe() + ")");
    }
    // Fills in the optional fields so that a reader of "span" finds them present. An entry with a
    // type alone becomes one with prob 0 and config_index 0.
    for (const Value& phase : phases.as_table().sequence()) {
        // The default duration is a text, not a number, so whoever reads the field has to handle
        // both.
        if (phase["duration"].is_nil()) phase.set("duration", "INFINITY");
        if (!phase["normal"].is_table()) phase.set("normal", Value::table());
        const Value normal = phase["normal"];
        if (normal["normal_prob"].is_nil()) normal.set("normal_prob", 0);
        if (normal["normal_config"].is_nil()) normal.set("normal_config", Value::table());
        const Value special = phase["special"];
        if (special["special_prob"].is_nil()) special.set("special_prob", 0);
        if (special["special_number_config"].is_nil()) special.set("special_number_config", Value::table());
        for (const Value& c : special["special_config"].as_table().sequence()) {
            if (c["prob"].is_nil()) c.set("prob", 0);
            if (c["config_index"].is_nil()) c.set("config_index", 0);
            // An entry that gave no config_index has just received 0, so it activates tile 0 of
            // its class and what that tile refers to.
            activate(c["type"].as_string(), c["config_index"].to_int(0));
        }
    }
    ClassEntry& e = entry("AdvancedEmitter");
    e.actived = true;
    // Stores the same tables the loop above completed, defaults included.
    e.properties.set("span", phases);
    result_.has_span = true;
}

void TileMapParser::read_tile_layer(const Value& layer) {
    const std::string layer_name = layer["name"].to_string("?");
    const Value data = layer["data"];
    const int w = static_cast<int>(width_), h = static_cast<int>(height_);
    // Layer data saved in an encoded form arrives as text instead of a list and is refused here.
    if (!data.is_table())
        fail("tile layer \"" + layer_name + "\" holds no cell list (save the map with CSV layer data)");
    // Extra cells are ignored, but a short list would leave board cells without data. The product
    // is taken in 64 bits to match the length.
    if (data.len() < static_cast<int64_t>(w) * h)
        fail("tile layer \"" + layer_name + "\" holds " + std::to_string(data.len()) + " cells, fewer than " +
             std::to_string(w) + " x " + std::to_string(h));
    const std::string where = "tile layer \"" + layer_name + "\"";
    const double offset_x = number(layer["offsetx"], where + " offsetx", 0, -kMaxExtent, kMaxExtent);
    const double offset_y = number(layer["offsety"], where + " offsety", 0, -kMaxExtent, kMaxExtent);
    for (int row = 1; row <= h; ++row) {
        for (int column = 1; column <= w; ++column) {
            // The list runs from the top row down, while row counts from the bottom up. On a 3 x 2
            // map, row 1, column 1 reads cell (2 - 1) * 3 + 1 = 4, the first cell of the lower
            // line.
            const Value cell = data[(h - row) * w + column];
            // A cell that is no number becomes -1, which the test for a tile number below rejects
            // with a log line.
            const double gid = cell.is_number() ? cell.as_number() : -1;
            auto skip = [&](const std::string& why) {
                engine::log(file_ + ": " + where + " cell (column " + std::to_string(column) + ", row " +
                            std::to_string(row) + ") " + why + "; skipped");
            };
            if (gid == 0) continue;  // an empty cell
            // Values from 2^28 up to 2^32 carry flip bits: 2147483653 is tile 5 with the top bit
            // set. Such a cell is skipped, as placing the tile unflipped would differ from what
            // the editor shows.
            if (gid >= kFirstFlagBit && gid < 4294967296.0 && gid == std::floor(gid)) {
                skip("is flipped or rotated");
                continue;
            }
            if (!(gid > 0) || gid != std::floor(gid) || gid >= kFirstFlagBit) {
                skip("holds " + cell.describe() + ", not a tile number");
                continue;
            }
            const Tileset* ts = nullptr;
            // A tileset with firstgid 10 and tilecount 4 holds 10 to 13, so gid 12 is its tile 2.
            // One with tilecount 0 matches nothing, and when ranges overlap the first tileset
            // listed wins.
            for (const auto& t : tilesets_)
                if (gid >= t.firstgid && gid <= t.firstgid + t.tilecount - 1) { ts = &t; break; }
            if (!ts) {
                skip("holds tile " + cell.describe() + ", which no tileset holds");
                continue;
            }
            const int index = static_cast<int>(gid - ts->firstgid);
            entry(ts->name).actived = true;
            // Placements of the same tile share this table, so a write through one of them shows
            // in the others. A tile without an entry gets an empty table of its own.
            Value props = tile_properties(ts->tiles, index);
            // The position is the cell's centre: with tiles 60 wide, column 3 lies at 30 + 120 +
            // 40 = 190. offset_y is subtracted because the map's y grows downwards and the level's
            // grows upwards.
            Placement p{ts->name,
                        {tile_width_ / 2 + tile_width_ * (column - 1) + kBoardLeft + offset_x,
                         tile_height_ / 2 + tile_height_ * (row - 1) + kBoardBottom - offset_y},
                        props.is_table() ? props : Value::table()};
            check_finite(p.position.x, where + " cell (column " + std::to_string(column) + ") x");
            check_finite(p.position.y, where + " cell (row " + std::to_string(row) + ") y");
            check_fence(p, tile_name(ts->name, index));
            place(std::move(p));
            // Follows the tile's references too, so classes that appear only inside this piece are
            // kept in the result.
            activate(ts->name, index);
        }
    }
}

void TileMapParser::read_object_layer(const Value& layer) {
    const std::string name = layer["name"].as_string();
    if (!layer["objects"].is_table()) return;
    // Used to turn the downward y of the map upwards: on a board 600 high, y 100 becomes 600 - 100
    // + 220 = 720.
    const double board_height = tile_height_ * height_;
    for (const Value& obj : layer["objects"].as_table().sequence()) {
        const std::string where = "object " + obj["id"].describe() + " of layer \"" + name + "\"";
        if (!obj.is_table()) fail(where + " is " + obj.describe() + ", not a record");
        entry(name).actived = true;
        // An absent field reads as 0, while a present one has to be a number within the given
        // range.
        auto field = [&](const char* key, double lo, double hi) {
            return number(obj[key], where + " " + key, 0, lo, hi);
        };
        const double x = field("x", -kMaxExtent, kMaxExtent), y = field("y", -kMaxExtent, kMaxExtent);
        const double w = field("width", 0, kMaxExtent), h = field("height", 0, kMaxExtent);
        const double rotation = field("rotation", -kMaxDegrees, kMaxDegrees);
        const double r = rotation * std::numbers::pi / 180;
        // A new record for each object, so the geometry added below does not leak into the map's
        // tables or into other pieces.
        Value props = properties_record(obj["properties"]);
        Placement p{name, {}, props};
        const std::string shape = shape_of(obj);
        if (shape == "polyline") {
            if (!obj["polyline"].is_table()) fail(where + " is a polyline without its points");
            // Checked before the loop, so an oversized line is refused without a walk through its
            // points.
            if (obj["polyline"].len() > kMaxLinePoints)
                fail(where + " is a line of " + std::to_string(obj["polyline"].len()) + " points, more than " +
                     std::to_string(kMaxLinePoints));
            // The position is the object's origin, and the points stay relative to it. Their y
            // changes sign with the axis: a point 30 below the origin is stored as y -30.
            p.position = {x + kBoardLeft, board_height - y + kBoardBottom};
            Value edges = Value::table();
            int i = 0;
            for (const Value& pt : obj["polyline"].as_table().sequence()) {
                const std::string at = where + " polyline point " + std::to_string(++i);
                const double px = number(pt["x"], at + " x", 0, -kMaxExtent, kMaxExtent);
                const double py = number(pt["y"], at + " y", 0, -kMaxExtent, kMaxExtent);
                edges.push(Value::record({{"x", px}, {"y", -py}}));
            }
            if (edges.len() < 2) fail(where + " is a line of " + std::to_string(edges.len()) + " points, fewer than 2");
            // Passed on in degrees, as the editor gives it, and not applied to the points.
            props.set("rotation", rotation);
            props.set("edges", edges);
        } else if (shape == "ellipse") {
            // The shape becomes a circle as wide as the object: width 40 at x 100 gives a centre
            // at x 100 + 20 + 40 = 160 and radius 20.
            p.position = {x + w / 2 + kBoardLeft, board_height - (y + w / 2) + kBoardBottom};
            props.set("radius", w / 2);
        } else if (shape != "rectangle") {
            const bool plain = shape == "polygon" || shape == "point" || shape == "text";
            engine::log(file_ + ": " + where + (plain ? " is a polygon, point or text" : " has the shape \"" + shape + "\"") +
                        ", which places nothing; skipped");
            // The object is dropped, but its class stays active.
            continue;
        } else {
            // The object turns about its top left corner, so the centre is found by rotating (w /
            // 2, h / 2). A 100 x 20 bar at x 200, y 100 turned by 90 degrees has its centre 10 to
            // the left and 50 down; on a board 600 high that is (230, 670).
            p.position = {x + (w * std::cos(r) - h * std::sin(r)) / 2 + kBoardLeft,
                          board_height - (y + (w * std::sin(r) + h * std::cos(r)) / 2) + kBoardBottom};
            props.set("rotation", rotation);
            props.set("width", w);
            props.set("height", h);
        }
        check_finite(r, where + " rotation in radians");
        check_finite(p.position.x, where + " x");
        check_finite(p.position.y, where + " y");
        check_fence(p, where);
        place(std::move(p));
    }
}

void TileMapParser::place(Placement p) {
    // Both layer readers add pieces through here, so cells and objects count towards one limit:
    // piece 2000 still fits, and the next one throws.
    if (result_.canvas.size() >= kMaxPieces)
        fail("the map places more than " + std::to_string(kMaxPieces) + " pieces");
    result_.canvas.push_back(std::move(p));
}

// Timers of the level ("emit_interval" and the like) run no faster than the physics.
void TileMapParser::check_intervals(const Value& properties, const std::string& where) const {
    if (!properties.is_table()) return;
    properties.as_table().for_each([&](const Value& key, const Value& v) {
        // Looks at top-level keys alone, and a value that is not numeric passes without a check.
        if (!key.is_string() || !key.as_string().ends_with("_interval") || !v.is_numeric()) return;
        const double seconds = v.to_number();
        // An emit_interval of 0.005 is refused, as 1/120 is about 0.0083, while 0.5 passes. The
        // negated test also catches NaN.
        if (!(seconds >= kMinInterval) || !std::isfinite(seconds))
            fail(where + " " + key.as_string() + " " + v.describe() +
                 " is below one physics step (1/120 s) or not a number of seconds");
    });
}

// A fence holds the piece of its first reference; without one there is nothing to hold.
void TileMapParser::check_fence(const Placement& p, const std::string& where) {
    if (p.name != "FenceSugar") return;
    // A ref_number of 0 folds into an empty list, so ref[1] is nil and the fence is refused.
    if (!p.properties["ref"][1]["type"].is_string())
        fail(where + " is a fence without the piece it holds (ref_number and ref_type_1)");
}

void TileMapParser::activate(const std::string& name, std::optional<int> tile_index) {
    entry(name).actived = true;
    // Without a tile index there are no properties to follow; marking the class is all.
    if (!tile_index) return;
    const std::pair<std::string, int> key{name, *tile_index};
    // activating_ is the chain of tiles being followed right now. This test has to come before the
    // insert below: a tile on the chain is already in activated_tiles_, so a loop A0 to B1 to A0
    // would otherwise return quietly instead of throwing.
    for (const auto& open : activating_)
        if (open == key)
            fail(tile_name(name, *tile_index) + " refers back to itself through its references");
    // A tile reached a second time by another route is no error. Its references were followed
    // before, so each tile is expanded once, however many cells hold it.
    if (!activated_tiles_.insert(key).second) return;
    // A tile without an entry has no reference list, and the walk ends at the next line.
    const Value refs = tile_properties(entry(name).tiles, *tile_index)["ref"];
    if (!refs.is_table()) return;
    activating_.push_back(key);
    int i = 0;
    for (const Value& ref : refs.as_table().sequence()) {
        ++i;
        if (!ref["type"].is_string())
            fail(tile_name(name, *tile_index) + ": reference " + std::to_string(i) + " has no ref_type_" +
                 std::to_string(i));
        const Value index = ref["tile_index"];
        // A reference without a tile index activates the class it names and goes no deeper.
        activate(ref["type"].as_string(),
                 index.is_nil() ? std::nullopt : std::optional<int>(index.to_int(0)));
    }
    // Closes the chain for this tile, so that a sibling may refer to it again. When fail throws,
    // this line is passed over and the next parse clears the chain.
    activating_.pop_back();
}
