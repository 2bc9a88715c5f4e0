/*
 * Feeds level maps to TileMapParser and checks the class settings, the placed pieces and the
 * errors that come back. Levels 901 to 904 are read from the fixture folder; the other maps are
 * built as JSON by the helpers below, written as modules into the test's data folder and parsed
 * from there. Data the parser refuses must raise LevelDataError with a text naming file and entry,
 * while entries it can pass over must leave a log line and let the rest of the map through.
 */
#include "GameEx/Foundations/TileMapParser.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "GameEx/Foundations/LevelDataError.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using engine::Value;
using json = nlohmann::ordered_json;

namespace {

const std::string kLevels = "GameEx.Resources.Levels.";

class TileMapParserTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Two roots: the data folder, where write_module puts its files, and the fixture maps. The
        // dots of a module name become folders, so level_954 ends up as
        // src/GameEx/Resources/Levels/level_954.json.
        engine::FileUtils::instance().set_program_paths({data_dir_ + "src/", FIXTURE_DIR "/maps/"});
    }


    // Passing the number makes this a numbered level, for which a span file is looked up too;
    // tests of boards call the parser themselves with nullopt.
    TileMapParser::Result parse(int level) {
        return TileMapParser(known_).parse(kLevels + "level_" + std::to_string(level), level);
    }

    // The names the predicate accepts. The special classes, BossSugar and AdvancedEmitter turn up
    // in results without being listed here, while a span phase naming a class outside this set,
    // such as NoSuchSugar, is refused.
    std::set<std::string> known_classes_{"NormalSugar", "BarrierSugar", "FrameSugar"};
    TileMapParser::KnownClass known_ = [this](const std::string& k) { return known_classes_.count(k) > 0; };
};

// Tags whatever is not text as int, so the true of has_boss and the 1e-300 of emit_interval go out
// as int too.
json prop(const std::string& name, const json& value) {
    return {{"name", name}, {"type", value.is_string() ? "string" : "int"}, {"value", value}};
}

// An 8 x 20 map of cells of 124 with the given tilesets, layers and map properties.
json small_map(json tilesets, json layers, json properties = json::array()) {
    // The board measures 8 x 124 = 992 by 20 x 124 = 2480. cells() fills exactly this grid, so the
    // two must change together.
    return {{"width", 8}, {"height", 20}, {"tilewidth", 124}, {"tileheight", 124},
            {"properties", properties}, {"tilesets", tilesets}, {"layers", layers}};
}

// Builds a layer of 8 x 20 = 160 cells, row by row from the top, where 0 is an empty cell. Index
// 152 is the bottom-left cell and 159 the bottom-right one. The values are doubles so that tests
// can also write 1.5 or numbers too large for an int.
json cells(std::initializer_list<std::pair<int, double>> at) {
    json data = json::array();
    for (int i = 0; i < 160; ++i) data.push_back(0);
    for (auto [index, gid] : at) data[index] = gid;
    return {{"type", "tilelayer"}, {"name", "Sugars"}, {"data", data}};
}

// The id counts from 0 within its tileset, while a cell holds firstgid plus id: with firstgid 1,
// tile 0 is placed by the cell value 1 and tile 1 by 2.
json tile(int id, json properties) { return {{"id", id}, {"properties", properties}}; }

json tileset(const std::string& name, int firstgid, int count, json tiles = json::array(),
             json properties = json::array()) {
    return {{"name", name}, {"firstgid", firstgid}, {"tilecount", count}, {"tiles", tiles},
            {"properties", properties}};
}

// Writes references in the flat, numbered form of the map files. One target {"BarrierSugar", 0}
// gives ref_number 1, ref_type_1 "BarrierSugar", ref_tile_index_1 0 and ref_prob_1 1; the suffixes
// start at 1, hence the increment before use.
json refs_to(std::initializer_list<std::pair<std::string, int>> targets) {
    json p = json::array({prop("ref_number", static_cast<int>(targets.size()))});
    int i = 0;
    for (auto& [type, index] : targets) {
        ++i;
        p.push_back(prop("ref_type_" + std::to_string(i), type));
        p.push_back(prop("ref_tile_index_" + std::to_string(i), index));
        p.push_back(prop("ref_prob_" + std::to_string(i), 1));
    }
    return p;
}

// A set, so the order of the classes plays no part in the comparisons.
std::set<std::string> class_names(const TileMapParser::Result& r) {
    std::set<std::string> out;
    for (const auto& e : r.config) out.insert(e.name);
    return out;
}

// The whole result as one value, for comparing two parses.
Value as_value(const TileMapParser::Result& r) {
    // Classes are keyed by name, so their order is ignored, but pieces are pushed as a list, so
    // theirs counts. The result's file is left out on purpose: maps read from two different files
    // can then compare equal.
    Value config = Value::table();
    for (const auto& e : r.config)
        config.set(e.name, Value::record({{"properties", e.properties}, {"tiles", e.tiles}}));
    Value canvas = Value::table();
    for (const auto& p : r.canvas)
        canvas.push(Value::record({{"name", p.name}, {"x", p.position.x}, {"y", p.position.y},
                                   {"properties", p.properties}}));
    return Value::record({{"config", config}, {"canvas", canvas}, {"has_span", r.has_span}});
}

// Expected in the result of a map even when it has no tileset or layer that mentions them.
const std::set<std::string> kSpecials = {"ColorfulSugar", "CrossSugar", "BombSugar", "LightningSugar",
                                         "LineSugar"};

// Adds GameScene as well, the entry that carries the level's own settings, so a case lists only
// the classes its map brings in.
std::set<std::string> with_specials(std::set<std::string> names) {
    names.insert(kSpecials.begin(), kSpecials.end());
    names.insert("GameScene");
    return names;
}

TEST_F(TileMapParserTest, PlacesCellsAndObjectsInLevelSpace) {
    auto r = parse(901);
    struct Expect {
        const char* name;
        double x, y;
    };
    // The board's corner is at (40, 220) with y pointing up, and a cell is placed by its centre:
    // the bottom-left one at 40 + 62 = 102 and 220 + 62 = 282, the top-left one at y 220 + 19 x
    // 124 + 62 = 2638. Objects measure y down from the top of the map, so the rectangle's centre
    // is at 40 + 510.303 + 120 = 670.303 and 220 + 2480 - 2356.67 - 60 = 283.33.
    const Expect expected[] = {
        {"NormalSugar", 102, 282},       // bottom-left cell: the first entry of the last data row
        {"NormalSugar", 226, 282},       // its right neighbour
        {"NormalSugar", 102, 2638},      // the first data entry is the top-left cell
        {"NormalSugar", 350, 220},       // the half-down layer puts its cells 62 lower
        {"BarrierSugar", 670.303, 283.33},  // 240 x 120 rectangle at (510.303, 2356.67)
        {"BarrierSugar", 80, 1580},      // the same size turned 90 degrees about its corner
        {"BarrierSugar", 290, 2350},     // ellipse 100 wide
        {"FrameSugar", 40, 220},         // polyline at its own corner
    };
    // Has to stop the test on a mismatch, because the loop below runs over the canvas and would
    // read past the end of expected.
    ASSERT_EQ(r.canvas.size(), std::size(expected));  // the point and the polygon place nothing
    for (std::size_t i = 0; i < r.canvas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.canvas[i].name, expected[i].name);
        // Compared with a tolerance, since values like 510.303 have no exact double form and the
        // sums round.
        EXPECT_NEAR(r.canvas[i].position.x, expected[i].x, 1e-6);
        EXPECT_NEAR(r.canvas[i].position.y, expected[i].y, 1e-6);
    }
    EXPECT_EQ(r.canvas[0].properties["color"], Value("red"));
    EXPECT_EQ(r.canvas[2].properties["color"], Value("green"));
}

TEST_F(TileMapParserTest, ObjectsCarryTheirShapeAsProperties) {
    auto r = parse(901);
    // The indices follow the expected list of the test above: 5 is the turned rectangle, 6 the
    // ellipse, 7 the polyline. Width and height stay 240 and 120 despite the turn, which is
    // carried separately as rotation.
    const Value turned = r.canvas[5].properties;
    EXPECT_EQ(turned["rotation"], Value(90));
    EXPECT_EQ(turned["width"], Value(240));
    EXPECT_EQ(turned["height"], Value(120));
    EXPECT_EQ(turned["category"], Value("wall"));
    EXPECT_EQ(r.canvas[6].properties["radius"], Value(50));
    // Points are relative to the piece's own position, with y up: from the board's lower left
    // corner up its full height of 2480, then across its full width of 992.
    EXPECT_TRUE(r.canvas[7].properties["edges"].deep_equals(
        Value::list({Value::record({{"x", 0}, {"y", 0}}), Value::record({{"x", 0}, {"y", 2480}}),
                     Value::record({{"x", 992}, {"y", 2480}})})));
    EXPECT_EQ(r.canvas[7].properties["rotation"], Value(0));
}

TEST_F(TileMapParserTest, FoldsTileReferencesIntoOneList) {
    auto r = parse(901);
    const Value tiles = r.find("NormalSugar")->tiles;
    const Value two = tiles[2]["properties"];
    EXPECT_TRUE(two["ref"].deep_equals(Value::list(
        {Value::record({{"type", "NormalSugar"}, {"tile_index", 0}, {"prob", 3}}),
         Value::record({{"type", "NormalSugar"}, {"tile_index", 2}, {"prob", 1}})})));
    // The numbered entries must be gone once folded, so that ref is the one place to read
    // references from.
    for (const char* flat : {"ref_number", "ref_type_1", "ref_tile_index_1", "ref_prob_1", "ref_type_2",
                             "ref_tile_index_2", "ref_prob_2"})
        EXPECT_TRUE(two[flat].is_nil()) << flat;
    // A tile without references gets an empty table instead of nil, so its list can be measured or
    // walked without a test first.
    EXPECT_EQ(tiles[1]["properties"]["ref"].type(), Value::Type::Table);
    EXPECT_EQ(tiles[1]["properties"]["ref"].len(), 0);
    // The placed piece carries its tile's settings, references included.
    EXPECT_EQ(r.canvas[1].properties["ref"].len(), 2);
}

TEST_F(TileMapParserTest, KeepsOnlyTheClassesTheLevelUses) {
    auto r = parse(901);
    EXPECT_EQ(class_names(r), with_specials({"NormalSugar", "BarrierSugar", "FrameSugar"}));
    EXPECT_EQ(r.find("BarrierSugar")->properties["material_friction"], Value(0.2));
    // A number exported as text stays text in the result; code that reads such a setting has to
    // convert it.
    EXPECT_EQ(r.find("NormalSugar")->properties["prob_red"], Value("1.7"));
    EXPECT_FALSE(r.has_span);

    struct Case {
        const char* what;
        json tilesets;
        json layers;
        std::set<std::string> expected;
    };
    // The first case is the counterpart of the rest: a listed tileset alone does not bring its
    // class in. In the third, cell 159 holds 1, which is tile 0 of NormalSugar; BarrierSugar takes
    // part through that tile's reference although no cell holds its number 2. In the last, the
    // layer's name is enough without a single object.
    const Case cases[] = {
        {"a tileset none of whose tiles is placed", json::array({tileset("BarrierSugar", 1, 1)}),
         json::array({cells({})}), with_specials({})},
        {"a tileset marked actived", json::array({tileset("BarrierSugar", 1, 1, json::array(),
                                                          json::array({prop("actived", true)}))}),
         json::array({cells({})}), with_specials({"BarrierSugar"})},
        {"a class named by a placed tile's reference",
         json::array({tileset("NormalSugar", 1, 1, json::array({tile(0, refs_to({{"BarrierSugar", 0}}))})),
                      tileset("BarrierSugar", 2, 1)}),
         json::array({cells({{159, 1}})}), with_specials({"NormalSugar", "BarrierSugar"})},
        {"an empty object layer", json::array(),
         json::array({{{"type", "objectgroup"}, {"name", "FrameSugar"}, {"objects", json::array()}}}),
         with_specials({"FrameSugar"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same module, so the parser has to read the file anew on each
        // call.
        write_module(kLevels + "level_950", small_map(c.tilesets, c.layers).dump());
        EXPECT_EQ(class_names(parse(950)), c.expected);
    }
}

// Exports may write a number as text; the volume check reads it as the number it spells.
TEST_F(TileMapParserTest, ABoardVolumeWrittenAsTextIsAccepted) {
    write_module(kLevels + "level_958",
                 small_map(json::array(), json::array(), json::array({prop("sugar_volume", "40")})).dump());
    // The check converts the text only to judge it: the stored property is still the string "40".
    EXPECT_EQ(parse(958).find("GameScene")->properties["sugar_volume"], Value("40"));
    // "0" spells a number, but one below the smallest volume of 1, so it is refused just as a
    // numeric 0 is.
    write_module(kLevels + "level_959",
                 small_map(json::array(), json::array(), json::array({prop("sugar_volume", "0")})).dump());
    EXPECT_THROW(parse(959), LevelDataError);
}

TEST_F(TileMapParserTest, WorldTakesTheMapPropertiesAndTheGrid) {
    // Besides the map's listed properties, which keep their number or text form, GameScene
    // receives the grid: column and row are the map's width and height in cells, tile_width and
    // tile_height the size of one cell.
    const Value world = parse(901).find("GameScene")->properties;
    EXPECT_EQ(world["con_move"], Value(20));
    EXPECT_EQ(world["req_1_amount"], Value("12"));
    EXPECT_EQ(world["key_wave"], Value("0,3"));
    EXPECT_EQ(world["column"], Value(8));
    EXPECT_EQ(world["row"], Value(20));
    EXPECT_EQ(world["tile_width"], Value(124));
    EXPECT_EQ(world["tile_height"], Value(124));
}

TEST_F(TileMapParserTest, OlderPlainRecordExportReadsTheSame) {
    EXPECT_TRUE(as_value(parse(902)).deep_equals(as_value(parse(901))));
}

TEST_F(TileMapParserTest, ParsingTwiceGivesEqualResults) {
    // Would expose a parse that changes data kept between calls, for example one that folds
    // references a second time.
    auto first = as_value(parse(901));
    EXPECT_TRUE(as_value(parse(901)).deep_equals(first));
}

TEST_F(TileMapParserTest, BossScriptFillsTheBossAndActivatesItsAttackPieces) {
    auto r = parse(903);
    ASSERT_NE(r.find("BossSugar"), nullptr);
    const Value boss = r.find("BossSugar")->properties;
    EXPECT_EQ(boss["max_hp"], Value(3000));
    EXPECT_EQ(boss["texture"], Value("boss_1"));
    EXPECT_EQ(boss["hp_stage_config"].len(), 2);
    EXPECT_TRUE(boss["name"].is_nil());
    // The map places no normal piece: the boss's attacks make the class take part.
    EXPECT_EQ(class_names(r), with_specials({"NormalSugar", "FrameSugar", "BossSugar"}));
}

TEST_F(TileMapParserTest, SpanFileAddsTheAdvancedEmitterWithDefaults) {
    auto r = parse(904);
    EXPECT_TRUE(r.has_span);
    ASSERT_NE(r.find("AdvancedEmitter"), nullptr);
    const Value span = r.find("AdvancedEmitter")->properties["span"];
    // Lists in a Value count from 1, so span[1] and span[2] are the two phases; the assert keeps
    // the lines below from reading a phase that is not there.
    ASSERT_EQ(span.len(), 2);
    EXPECT_EQ(span[1]["duration"], Value(3));
    EXPECT_EQ(span[1]["normal"]["normal_prob"], Value(2));
    // From here on the defaults are checked: a phase without a duration gets the text "INFINITY"
    // and not a number, so code that reads duration must handle both kinds. Probabilities and
    // config_index fall back to 0, and the config tables are present instead of nil.
    EXPECT_EQ(span[2]["duration"], Value("INFINITY"));
    EXPECT_EQ(span[2]["normal"]["normal_prob"], Value(0));
    EXPECT_EQ(span[2]["normal"]["normal_config"].type(), Value::Type::Table);
    EXPECT_EQ(span[2]["special"]["special_prob"], Value(0));
    EXPECT_EQ(span[2]["special"]["special_number_config"].type(), Value::Type::Table);
    EXPECT_EQ(span[2]["special"]["special_config"][1]["prob"], Value(0));
    EXPECT_EQ(span[2]["special"]["special_config"][1]["config_index"], Value(0));
    // Tile 1 of the phase's piece refers to the frame, which therefore takes part.
    EXPECT_EQ(class_names(r), with_specials({"NormalSugar", "BarrierSugar", "FrameSugar", "AdvancedEmitter"}));
}

TEST_F(TileMapParserTest, BoardsReadNoSpanFile) {
    // The map is the one the previous test reads with its span file. Only the absent level number
    // differs, and that alone keeps the file from being read.
    auto r = TileMapParser(known_).parse(kLevels + "level_904", std::nullopt);
    EXPECT_FALSE(r.has_span);
    EXPECT_EQ(r.find("AdvancedEmitter"), nullptr);
}

TEST_F(TileMapParserTest, SkipsFlippedCellsWithAMessage) {
    // The map format marks flips in the top bits of a cell's number: 2147483649 is 2^31 + 1 and
    // 1073741825 is 2^30 + 1, both tile 1 with a flip bit set. Messages count columns from 1 at
    // the left and rows from 1 at the bottom, so index 158 is column 7, row 1.
    write_module(kLevels + "level_951",
                 small_map(json::array({tileset("NormalSugar", 1, 1)}),
                           json::array({cells({{159, 1}, {158, 2147483649.0}, {157, 1073741825.0}})}))
                     .dump());
    auto r = parse(951);
    ASSERT_EQ(r.canvas.size(), 1u);
    // 40 + 7 x 124 + 62 = 970.
    EXPECT_EQ(r.canvas[0].position.x, 970);  // the bottom-right cell
    EXPECT_TRUE(logged("cell (column 7, row 1) is flipped or rotated; skipped"));
    EXPECT_TRUE(logged("cell (column 6, row 1) is flipped or rotated; skipped"));
}

TEST_F(TileMapParserTest, SharedReferencesAreNoCycle) {
    // Tiles 0 and 1 both lead to tile 2: reached twice, never through itself.
    json tiles = json::array({tile(0, refs_to({{"NormalSugar", 1}, {"NormalSugar", 2}})),
                              tile(1, refs_to({{"NormalSugar", 2}})), tile(2, refs_to({{"FrameSugar", 0}}))});
    write_module(kLevels + "level_952",
                 small_map(json::array({tileset("NormalSugar", 1, 3, tiles)}), json::array({cells({{159, 1}})}))
                     .dump());
    // Only tile 0 is placed, so FrameSugar is found just by following the references through tile
    // 2. A cycle check that merely remembers visited tiles would take the second arrival at tile 2
    // for a loop; it has to look at the current path.
    EXPECT_EQ(class_names(parse(952)), with_specials({"NormalSugar", "FrameSugar"}));
}

TEST_F(TileMapParserTest, RejectsBrokenLevelDataNamingFileAndEntry) {
    // Tile 0 refers to 1 and tile 1 back to 0. The placed cell holds 1, so the walk starts at tile
    // 0 and the message names that tile.
    json normal = tileset("NormalSugar", 1, 2, json::array({tile(0, refs_to({{"NormalSugar", 1}})),
                                                            tile(1, refs_to({{"NormalSugar", 0}}))}));
    json self = tileset("NormalSugar", 1, 1, json::array({tile(0, refs_to({{"NormalSugar", 0}}))}));
    json fence_without = tileset("FenceSugar", 1, 1, json::array({tile(0, json::array({prop("layers", 1)}))}));
    // The tileset counts two tiles but describes only tile 0. The case places the cell value 2,
    // tile 1, which has no properties at all and must still be refused as a fence.
    json fence_unlisted = tileset("FenceSugar", 1, 2, json::array({tile(0, refs_to({{"NormalSugar", 0}}))}));
    json short_layer = cells({});
    // Leaves 159 entries, one short of the 160 the grid needs.
    short_layer["data"].erase(short_layer["data"].begin());
    json base64_layer = {{"type", "tilelayer"}, {"name", "Sugars"}, {"data", "AAAA"}, {"encoding", "base64"}};
    json boss = json::array({prop("has_boss", true)});
    struct Case {
        const char* what;
        std::string file;  // the text to write, empty for no file
        const char* span;  // a span file to write beside it, or null
        const char* in_message;
        const char* boss = nullptr;  // a boss script to write beside it, or null
    };
    // A case with has_boss and no boss text tests the absent script; the others supply one with a
    // single fault. Hit points of "NaN" are given as text because JSON has no such number: a check
    // for values of 0 or less would let NaN pass, since comparisons with it are false, so the test
    // must be that the value is above 0.
    const Case cases[] = {
        {"a tile layer shorter than the grid", small_map(json::array(), json::array({short_layer})).dump(),
         nullptr, "tile layer \"Sugars\" holds 159 cells, fewer than 8 x 20"},
        {"encoded layer data", small_map(json::array(), json::array({base64_layer})).dump(), nullptr,
         "tile layer \"Sugars\" holds no cell list"},
        {"two tiles referring to each other", small_map(json::array({normal}), json::array({cells({{159, 1}})})).dump(),
         nullptr, "tile 0 of NormalSugar refers back to itself"},
        {"a tile referring to itself", small_map(json::array({self}), json::array({cells({{0, 1}})})).dump(),
         nullptr, "tile 0 of NormalSugar refers back to itself"},
        {"a fence tile without references",
         small_map(json::array({fence_without}), json::array({cells({{159, 1}})})).dump(), nullptr,
         "tile 0 of FenceSugar is a fence without the piece it holds"},
        {"a fence tile the tileset does not list",
         small_map(json::array({fence_unlisted}), json::array({cells({{159, 2}})})).dump(), nullptr,
         "tile 1 of FenceSugar is a fence without the piece it holds"},
        {"a boss level without its boss script", small_map(json::array(), json::array(), boss).dump(), nullptr,
         "the boss script GameEx.Resources.Levels.boss_953 cannot be read"},
        {"a boss script without stages", small_map(json::array(), json::array(), boss).dump(), nullptr,
         "boss_953.json: the boss script has no hp_stage_config stages",
         R"({"max_hp": 100, "texture": "boss_1", "hp_stage_config": []})"},
        {"a boss stage without an attack", small_map(json::array(), json::array(), boss).dump(), nullptr,
         "boss_953.json: boss stage 2 has no attack_config",
         R"({"max_hp": 100, "texture": "boss_1", "hp_stage_config": [
             {"percentage": 60, "config": {"attack_config": {"type": "IceSugar"}}},
             {"percentage": 0, "config": {"attack_number": 2}}]})"},
        {"a boss without hit points", small_map(json::array(), json::array(), boss).dump(), nullptr,
         "boss_953.json: the boss script's max_hp is not a number above 0",
         R"({"max_hp": 0, "texture": "boss_1", "hp_stage_config": [
             {"percentage": 0, "config": {"attack_config": {"type": "IceSugar"}}}]})"},
        {"a board volume of none", small_map(json::array(), json::array(), json::array({prop("sugar_volume", 0)})).dump(),
         nullptr, "sugar_volume 0 is not a count of pieces of 1 or more"},
        {"a boss of NaN hit points", small_map(json::array(), json::array(), boss).dump(), nullptr,
         "boss_953.json: the boss script's max_hp is not a number above 0",
         R"({"max_hp": "NaN", "texture": "boss_1", "hp_stage_config": [
             {"percentage": 0, "config": {"attack_config": {"type": "IceSugar"}}}]})"},
        {"no map at all", "", nullptr, "cannot read the level map"},
        {"a map that is not JSON", "{\"width\": 8,", nullptr, "cannot read the level map"},
        {"a map without a grid", "{\"tilesets\": []}", nullptr, "width and height must be whole numbers"},
        {"a span phase without special pieces", small_map(json::array(), json::array()).dump(),
         R"([{"duration": 2, "special": {"special_prob": 1}}])",
         "span_953.json: phase 1: ERROR! Special config must have value !"},
        {"a span phase naming an unknown class", small_map(json::array(), json::array()).dump(),
         R"([{"special": {"special_config": [{"type": "NormalSugar"}]}},
             {"special": {"special_config": [{"type": "NoSuchSugar"}]}}])",
         "span_953.json: phase 2: ERROR! Special config must have available type !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share level 953, so files of the previous case have to go first. A boss script
        // or map left behind would be found by the cases that expect none.
        engine::FileUtils::remove_directory(data_dir_ + "src");
        if (!c.file.empty()) write_module(kLevels + "level_953", c.file);
        if (c.span) write_module(kLevels + "span_953", c.span);
        if (c.boss) write_module(kLevels + "boss_953", c.boss);
        try {
            parse(953);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "parsed";
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.in_message), std::string::npos) << e.what();
            // Matches level_953, boss_953 and span_953 alike, because the file at fault differs
            // from case to case.
            EXPECT_NE(std::string(e.what()).find("_953"), std::string::npos) << e.what();
        }
    }
}

// Numbers become positions, angles and sizes of bodies and bounds of loops: each is checked
// (before and after the arithmetic), and one out of range is a map error naming the file, the
// entry and the field.
TEST_F(TileMapParserTest, RejectsNumbersOutOfRangeNamingTheEntryAndField) {
    // Starts from a valid rectangle with id 7 and lays the given fields over it, so each case
    // differs from good data in just the field it tests.
    auto box = [](json fields) {
        json object = {{"id", 7}, {"x", 10}, {"y", 20}, {"width", 100}, {"height", 50}, {"rotation", 0}};
        object.update(fields);
        return json::array({{{"type", "objectgroup"}, {"name", "BarrierSugar"}, {"objects", json::array({object})}}});
    };
    json line_of_one = box({{"polyline", json::array({{{"x", 0}, {"y", 0}}})}});
    // JSON cannot write infinity as a number, so it comes as text. The message counts points from
    // 1, which makes this one point 2.
    json line_at_inf = box({{"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", "inf"}, {"y", 0}}})}});
    json offset_layer = cells({{159, 1}});
    offset_layer["offsetx"] = 1e308;
    // No cell places this tile: the count must be checked for a tile that is merely listed, before
    // it can bound a loop.
    json many_refs = tileset("NormalSugar", 1, 1, json::array({tile(0, json::array({prop("ref_number", 123456789)}))}));
    json normal = json::array({tileset("NormalSugar", 1, 1)});
    json wide = small_map(normal, json::array());
    // Just above 2^63, about 9.22e18, so the range has to be checked before the value is converted
    // even to a 64-bit integer.
    wide["width"] = 9.3e18;
    json fine_tiles = small_map(normal, json::array());
    // Finite by itself, but eight columns of it exceed the largest double, about 1.8e308.
    fine_tiles["tilewidth"] = 1e308;
    json text_firstgid = tileset("NormalSugar", 1, 1);
    text_firstgid["firstgid"] = "one";
    json no_count = tileset("NormalSugar", 1, 1);
    no_count.erase("tilecount");
    json long_line = json::array();
    // One point over the limit of 1000, as the crowd below is one piece over the limit of 2000.
    for (int i = 0; i < 1001; ++i) long_line.push_back({{"x", i}, {"y", 0}});
    json crowd = json::array();
    for (int i = 0; i < 2001; ++i) crowd.push_back({{"id", i}, {"x", 10}, {"y", 20}, {"width", 10}, {"height", 10}});
    // The layer has no objects, so the interval must be checked on the layer's properties and not
    // when a piece is placed.
    json fast_emitter = json::array({{{"type", "objectgroup"},
                                      {"name", "KeyEmitter"},
                                      {"properties", json::array({prop("emit_interval", 1e-300)})},
                                      {"objects", json::array()}}});
        struct Case {
        const char* what;
        json map;
        const char* in_message;
    };
    // The values of 1e308 are finite and pass a plain check for infinity; it is the arithmetic
    // after it that overflows. A turn of 1e308 multiplied by pi is about 3.1e308, beyond what a
    // double holds.
    const Case cases[] = {
        {"an emitter faster than the physics", small_map(json::array(), fast_emitter),
         "KeyEmitter emit_interval 1e-300 is below one physics step"},
        {"a line of more points than a frame holds", small_map(json::array(), box({{"polyline", long_line}})),
         "object 7 of layer \"BarrierSugar\" is a line of 1001 points, more than 1000"},
        {"more pieces than a level holds",
         small_map(json::array(), json::array({{{"type", "objectgroup"}, {"name", "BarrierSugar"}, {"objects", crowd}}})),
         "the map places more than 2000 pieces"},
        {"a tileset named as the level's settings", small_map(json::array({tileset("GameScene", 1, 1)}), json::array()),
         "tileset \"GameScene\": GameScene names the level's own settings"},
        {"a turn that overflows in radians", small_map(json::array(), box({{"rotation", 1e308}})),
         "object 7 of layer \"BarrierSugar\" rotation 1e+308 is out of range"},
        {"a coordinate of 1e308", small_map(json::array(), box({{"x", 1e308}})),
         "object 7 of layer \"BarrierSugar\" x 1e+308 is out of range"},
        {"a negative size", small_map(json::array(), box({{"height", -5}})),
         "object 7 of layer \"BarrierSugar\" height -5 is out of range"},
        {"a size as text", small_map(json::array(), box({{"width", "wide"}})),
         "object 7 of layer \"BarrierSugar\" width is wide, not a number"},
        {"a frame line of one point", small_map(json::array(), line_of_one),
         "object 7 of layer \"BarrierSugar\" is a line of 1 points, fewer than 2"},
        {"a line point as text", small_map(json::array(), line_at_inf),
         "object 7 of layer \"BarrierSugar\" polyline point 2 x is inf, not a number"},
        {"a layer offset of 1e308", small_map(normal, json::array({offset_layer})),
         "tile layer \"Sugars\" offsetx 1e+308 is out of range"},
        {"a reference count that would run for minutes", small_map(json::array({many_refs}), json::array()),
         "tile 0 of NormalSugar: ref_number 123456789 is not a whole number from 0 to 1000"},
        {"a grid wider than an int", wide, "width and height must be whole numbers of cells from 1 to 10000"},
        {"cells too large to place", fine_tiles, "tilewidth and tileheight must be positive"},
        {"a firstgid as text", small_map(json::array({text_firstgid}), json::array()),
         "tileset \"NormalSugar\": firstgid one is not a tile number"},
        {"a tileset without its count", small_map(json::array({no_count}), json::array()),
         "tileset \"NormalSugar\": tilecount nil is not a count of tiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwriting is enough here, since the cases write only a map and no files beside it.
        write_module(kLevels + "level_954", c.map.dump());
        try {
            parse(954);
            ADD_FAILURE() << "parsed";
        } catch (const LevelDataError& e) {
            // Path and text are searched as one string, so the message has to name the entry
            // directly after the file.
            EXPECT_NE(std::string(e.what()).find(data_dir_ + "src/GameEx/Resources/Levels/level_954.json: " +
                                                 c.in_message),
                      std::string::npos)
                << e.what();
        }
    }
}

// A cell that names no tile, a shape that places nothing, a map without its lists: one line
// each, naming the map and where, and the rest of the map is read.
TEST_F(TileMapParserTest, SkipsWhatPlacesNothingWithOneLineEach) {
    // Only index 159 holds a usable tile. The tileset has one tile, so 2 belongs to none; 1.5 is
    // no whole number, 9.3e18 is beyond a 64-bit integer and -1 is negative. Indices 158 down to
    // 155 are reported as columns 7 down to 4.
    json layer = cells({{159, 1}, {158, 2}, {157, 1.5}, {156, 9.3e18}, {155, -1}});
    // Set by hand because cells() takes only numbers; index 154 is column 3 of the bottom row.
    layer["data"][154] = "x";
    json shapes = {{"type", "objectgroup"},
                   {"name", "BarrierSugar"},
                   {"objects", json::array({{{"id", 4}, {"x", 0}, {"y", 0}, {"polygon", json::array()}}})}};
    write_module(kLevels + "level_955",
                 small_map(json::array({tileset("NormalSugar", 1, 1)}), json::array({layer, shapes})).dump());
    auto r = parse(955);
    ASSERT_EQ(r.canvas.size(), 1u);
    const std::string map = data_dir_ + "src/GameEx/Resources/Levels/level_955.json: ";
    for (const char* line : {"tile layer \"Sugars\" cell (column 7, row 1) holds tile 2, which no tileset holds; skipped",
                             "tile layer \"Sugars\" cell (column 6, row 1) holds 1.5, not a tile number; skipped",
                             "tile layer \"Sugars\" cell (column 5, row 1) holds 9.3e+18, not a tile number; skipped",
                             "tile layer \"Sugars\" cell (column 4, row 1) holds -1, not a tile number; skipped",
                             "tile layer \"Sugars\" cell (column 3, row 1) holds x, not a tile number; skipped",
                             "object 4 of layer \"BarrierSugar\" is a polygon, point or text, which places nothing"})
        EXPECT_TRUE(logged(map + line)) << line;

    // Absent lists are logged and treated as empty, whereas an absent width or height is an error.
    write_module(kLevels + "level_956", R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124})");
    EXPECT_TRUE(parse(956).canvas.empty());
    const std::string bare = data_dir_ + "src/GameEx/Resources/Levels/level_956.json: ";
    EXPECT_TRUE(logged(bare + "the level map has no layers list"));
    EXPECT_TRUE(logged(bare + "the level map has no tilesets list"));
}

// Exports that write each object's "shape" text: the text decides, over the fields beside it.
TEST_F(TileMapParserTest, AnObjectsShapeTextDecidesItsPlacement) {
    struct Case {
        const char* shape;
        bool placed;
        const char* key;  // the shape's own property
        double value;
    };
    // Each placed shape is recognised by a property of its own. The ellipse's radius is half the
    // width, 100 / 2 = 50, not half the height; the polyline has rotation 0 although the object
    // gives none.
    const Case cases[] = {
        {"ellipse", true, "radius", 50},
        {"rectangle", true, "width", 100},
        {"polyline", true, "rotation", 0},
        {"polygon", false, "", 0},
        {"star", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // The ellipse field is present but false in every case, so code that only looked for the
        // key would take them all for ellipses.
        json object = {{"id", 1}, {"shape", c.shape}, {"x", 10}, {"y", 20}, {"width", 100}, {"height", 40},
                       {"ellipse", false}};
        // Two points, the fewest a line may have.
        if (std::string(c.shape) == "polyline")
            object["polyline"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", 5}}});
        json layer = {{"type", "objectgroup"}, {"name", "BarrierSugar"}, {"objects", json::array({object})}};
        write_module(kLevels + "level_957", small_map(json::array(), json::array({layer})).dump());
        auto r = parse(957);
        ASSERT_EQ(r.canvas.size(), c.placed ? 1u : 0u);
        if (!c.placed) continue;
        EXPECT_EQ(r.canvas[0].properties[c.key], Value(c.value));
        if (std::string(c.shape) == "ellipse") {
            // Value() is nil: an ellipse is described by its radius alone and carries no width.
            EXPECT_EQ(r.canvas[0].properties["width"], Value());
        }
    }
    EXPECT_TRUE(logged(data_dir_ + "src/GameEx/Resources/Levels/level_957.json: object 1 of layer \"BarrierSugar\" "
                       "has the shape \"star\", which places nothing; skipped"));
}

// A map read from a file of its own has its boss script and span file beside it, and its errors
// name that file.
TEST_F(TileMapParserTest, AMapOfItsOwnFindsItsBossScriptAndSpanFileBesideIt) {
    json map = small_map(json::array(), json::array(), json::array({prop("has_boss", true)}));
    write_module("level_957", map.dump());
    const std::string stages =
        R"("texture": "boss_1", "hp_stage_config": [{"percentage": 100, "config": {"attack_config": {"type": "NormalSugar"}}}])";
    // The two boss scripts differ in max_hp, 12 beside the map and 99 in the levels' folder, so
    // the value read tells which file was used. The span file is written only beside the map.
    write_module("boss_957", R"({"max_hp": 12, )" + stages + "}");
    write_module("span_957", R"([{"special": {"special_config": [{"type": "NormalSugar"}]}}])");
    write_module(kLevels + "boss_957", R"({"max_hp": 99, )" + stages + "}");
    const std::string file = data_dir_ + "src/level_957.json";
    // MapSource gives the name and the actual path of the map; the files beside it are found from
    // that path and not from the levels' folder.
    auto r = TileMapParser(known_).parse(TileMapParser::MapSource{"level_957", file}, 957);
    ASSERT_NE(r.find("BossSugar"), nullptr);
    EXPECT_EQ(r.find("BossSugar")->properties["max_hp"], Value(12));
    EXPECT_TRUE(r.has_span);
    EXPECT_EQ(r.file, file);
    // A module of the levels' folder keeps finding them there, where a hot update shadows them.
    write_module(kLevels + "level_957", map.dump());
    EXPECT_EQ(TileMapParser(known_).parse(kLevels + "level_957", 957).find("BossSugar")->properties["max_hp"],
              Value(99));
}

TEST_F(TileMapParserTest, RejectsABoardWithABoss) {
    write_module(kLevels + "Tournament.A.week_1",
                 small_map(json::array(), json::array(), json::array({prop("has_boss", true)})).dump());
    // Without a level number the map is a board, and has_boss must then stop the parse instead of
    // being ignored.
    EXPECT_THROW(TileMapParser(known_).parse(kLevels + "Tournament.A.week_1", std::nullopt), LevelDataError);
}

}  // namespace
