// The shipped level maps, read as the level loader reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/TileMapParser.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using engine::Value;
using json = nlohmann::ordered_json;

namespace {

const std::string kShipped = SOURCE_ROOT "/src/GameEx/Resources/Levels/";
const std::string kModules = "GameEx.Resources.Levels.";

class LevelMapsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        engine::FileUtils::instance().set_program_paths({data_dir_ + "src/", SOURCE_ROOT "/src/"});
    }
    TileMapParser::Result parse(int level) {
        return TileMapParser(known_).parse({kModules + "level_" + std::to_string(level), ""}, level);
    }
    static json shipped(int level) {
        std::ifstream in(kShipped + "level_" + std::to_string(level) + ".json");
        return json::parse(in);
    }
    void write_map(int level, const json& map) {
        const std::string dir = data_dir_ + "src/GameEx/Resources/Levels/";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "level_" + std::to_string(level) + ".json") << map.dump();
    }
    static int placed(const TileMapParser::Result& r, const std::string& name) {
        int n = 0;
        for (const auto& p : r.canvas) n += p.name == name;
        return n;
    }
    TileMapParser::KnownClass known_ = [](const std::string&) { return true; };
};

std::vector<int> shipped_levels() {
    std::vector<int> out;
    const std::regex name("level_(-?[0-9]+)\\.json");
    for (const auto& f : std::filesystem::directory_iterator(kShipped)) {
        std::smatch m;
        const std::string file = f.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(LevelMapsTest, EveryShippedMapReadsAndPlacesOnlyRegisteredClasses) {
    BoardClasses::register_all();
    SceneClasses::register_all();
    const auto levels = shipped_levels();
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        TileMapParser::Result r;
        ASSERT_NO_THROW(r = parse(level));
        for (const auto& p : r.canvas) EXPECT_TRUE(ConfigRegistry::get_instance().is_registered(p.name)) << p.name;
        const Value world = r.find("GameScene")->properties;
        const Value config = LevelBuilder::new_instance().parse_level_config(world);
        EXPECT_GE(config["reqs"].as_table().size(), 1u);
        EXPECT_LE(config["reqs"].as_table().size(), 4u);
        EXPECT_GT(world["con_move"].to_number(0), 0);
        // Every campaign map feeds its board: top emitters, or nozzles under a span.
        if (level >= 0) {
            EXPECT_TRUE(placed(r, "TopEmitter") > 0 || (placed(r, "AdvancedEmitterNozzle") > 0 && r.has_span));
        }
    }
}

TEST_F(LevelMapsTest, TheMapsKeepTheirStatedRules) {
    struct Case {
        int level;
        Value goals;
        Value waves;
        int volume;
        std::map<std::string, int> pieces;
    };
    const Case cases[] = {
        // four goal entries stored, one counted; a first key wave of none
        {-1, Value::record({{"red", 20}}), Value::list({0, 3}), 40, {{"TopEmitter", 2}, {"NormalSugar", 40}}},
        {106,
         Value::record({{"transform_red", 10}, {"transform_green", 10}, {"transform_blue", 10}, {"transform_yellow", 10}}),
         Value::list({1, 2}), 48, {{"AdvancedEmitterNozzle", 4}, {"TransformSugar", 16}, {"NormalSugar", 32}}},
        // rings of ice, chocolate and moveable ice round a core of four: every moveable ice the goal asks for
        {103, Value::record({{"moveable_ice", 12}, {"chocolate", 20}, {"ice", 28}}), Value::list({1, 2}), 45,
         {{"TopEmitter", 6}, {"IceSugar", 28}, {"ChocolateSugar", 20}, {"MoveableIceSugar", 12}, {"NormalSugar", 12}}},
        // every ice of the block counts: 20 + 18 for the goal of 38, with 16 fillers and 6 soil blocks
        {116, Value::record({{"ice", 38}}), Value::list({3}), 55,
         {{"TopEmitter", 6}, {"IceSugar", 38}, {"NormalSugar", 16}, {"SoilSugar", 6}}},
        // three pairs of ice on line 14 and a pyramid of four round the two mystery sugars
        {100, Value::record({{"blue", 14}, {"white", 6}, {"yellow", 20}, {"green", 20}}), Value::list({3}), 50,
         {{"AdvancedEmitterNozzle", 3}, {"IceSugar", 10}, {"RandomSugar", 2}}},
        // 24 fillers and a core of four, a chocolate in each lower corner
        {105, Value::record({{"chocolate", 4}}), Value::list({3}), 50,
         {{"AdvancedEmitterNozzle", 2}, {"NormalSugar", 28}, {"ChocolateSugar", 2}}},
        // six fans and 40 pieces mixed round them, 14 of them transform pieces
        {-2, Value::record({{"fan", 6}}), Value::list({1, 2}), 60,
         {{"FanSugar", 6}, {"NormalSugar", 26}, {"TransformSugar", 14}, {"AdvancedEmitterNozzle", 4}}},
        // a diamond of 30 round a block of fenced pandas
        {-3, Value::record({{"chocolate", 6}, {"panda", 4}}), Value::list({1, 2}), 45,
         {{"TopEmitter", 2}, {"NormalSugar", 30}, {"ChocolateSugar", 6}}},
        // 14 fans along both sides and 8 ice on the outer columns between them
        {-10, Value::record({{"fan", 14}}), Value::list({1, 2}), 50,
         {{"TopEmitter", 2}, {"FanSugar", 14}, {"IceSugar", 8}, {"NormalSugar", 42}}},
        // the board starts full: its pieces equal the volume
        {111,
         Value::record({{"transform_red", 20}, {"transform_green", 20}, {"transform_blue", 20}, {"transform_yellow", 20}}),
         Value::list({1, 2}), 48, {{"AdvancedEmitterNozzle", 4}, {"TransformSugar", 48}, {"TopEmitter", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto r = parse(c.level);
        const Value world = r.find("GameScene")->properties;
        const Value config = LevelBuilder::new_instance().parse_level_config(world);
        EXPECT_TRUE(config["reqs"].deep_equals(c.goals)) << config["reqs"].describe();
        EXPECT_TRUE(config["key_waves"].deep_equals(c.waves)) << config["key_waves"].describe();
        EXPECT_EQ(world["sugar_volume"].to_number(0), c.volume);
        for (const auto& [name, n] : c.pieces) EXPECT_EQ(placed(r, name), n) << name;
    }
}

// Level 101's nozzle tileset holds eight tiles: an id past them stands for nothing in this map,
// however many tiles the nozzle picture of other maps has.
TEST_F(LevelMapsTest, AnIdPastTheEightNozzleTilesOfLevel101PlacesNothing) {
    json map = shipped(101);
    EXPECT_EQ(map["tilesets"].back()["name"], "AdvancedEmitterNozzle");
    map["layers"][0]["data"][8 * 19] = 371 + 8;  // line 20, column 1
    write_map(991, map);
    const auto r = parse(991);
    EXPECT_EQ(placed(r, "AdvancedEmitterNozzle"), 0);
    EXPECT_EQ(r.canvas.size(), parse(101).canvas.size());
}

TEST_F(LevelMapsTest, TheTopEmittersIntervalStoredAsTextReadsAsItsNumber) {
    const Value text = parse(2).find("TopEmitter")->properties["emit_interval"];
    const Value number = parse(-1).find("TopEmitter")->properties["emit_interval"];
    EXPECT_EQ(text, Value("0.1"));
    EXPECT_EQ(number, Value(0.1));
    EXPECT_DOUBLE_EQ(text.to_number(0), number.to_number(0));
}

TEST_F(LevelMapsTest, ACellOfTheEmittersLayerLandsTenLinesDown) {
    json map = shipped(106);
    json* emitters = nullptr;
    for (auto& layer : map["layers"])
        if (layer["name"] == "Emitters") emitters = &layer;
    ASSERT_NE(emitters, nullptr);
    EXPECT_EQ((*emitters)["offsety"], 1240);
    for (const auto& cell : (*emitters)["data"]) EXPECT_EQ(cell, 0);
    (*emitters)["data"][0] = 48;  // line 1, column 1: a red piece
    (*emitters)["data"][8 * 9 + 7] = 48;  // line 10, column 8: below the board
    write_map(990, map);
    const auto r = parse(990);
    std::vector<engine::Vec2> red;
    for (const auto& p : r.canvas)
        if (p.name == "NormalSugar" && p.properties["color"] == Value("red")) red.push_back(p.position);
    ASSERT_EQ(red.size(), 2u);
    // the canvas lists rows from the bottom: line 10 of the layer (board line 20) first
    EXPECT_DOUBLE_EQ(red[0].x, 62 + 124 * 7 + 40);
    EXPECT_DOUBLE_EQ(red[0].y, 62 + 220);
    // line 1 of the layer sits on line 11 of the board, its top playing row
    EXPECT_DOUBLE_EQ(red[1].x, 62 + 40);
    EXPECT_DOUBLE_EQ(red[1].y, 62 + 124 * 9 + 220);
}

}  // namespace
