/*
 * Follows a level from its map to a playable scene through LevelBuilder: reading the rules,
 * putting class configs in force, preloading, creating the scene, placing pieces and handing over
 * skills. Some tests use levels that already exist, such as 901, 903 and 904; the others write a
 * small JSON map first and load it by number. Results are read back from the scene and from the
 * shared ConfigManager, ResourceManagerEx and GameGlobals. A design has to be loaded before it is
 * preloaded or built, and a scene the test does not store in GameGlobals is destroyed by the test.
 */
#include "GameEx/Foundations/LevelBuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <nlohmann/json.hpp>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelDataError.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/LevelTest.h"

using engine::Value;
using json = nlohmann::ordered_json;
using leveltest::NoteTaker;
using leveltest::ScopedClass;
using leveltest::TestPiece;

namespace {

const std::string kLevels = "GameEx.Resources.Levels.";

class LevelBuilderTest : public testenv::LevelTest {
protected:
    // The stub pieces are members and so exist before this runs. The scene classes are registered
    // before the builder is made, so they are there for the preload and create_scene to use.
    void SetUp() override {
        LevelTest::SetUp();
        SceneClasses::register_all();
        builder_ = &LevelBuilder::new_instance();
        builder_->pre_build();
    }

    // Stores the map under the module name that load_level_design finds by number: level 960
    // becomes GameEx.Resources.Levels.level_960. Writing the same number again replaces the map,
    // which lets a loop reuse one level.
    void write_level(int level, const json& map) {
        write_module(kLevels + "level_" + std::to_string(level), map.dump());
    }
    // Runs the preload to its end (picture reads finish on a worker at their own pace).
    void preload() {
        bool done = false;
        builder_->set_preload_finish_callback([&] { done = true; });
        builder_->preload_current_level();
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
        // statement.
        ASSERT_TRUE(step_until([&] {
            // Progress is sampled before done is checked, so the value at the finishing step is
            // recorded too.
            progress_.push_back(builder_->get_preload_progress());
            return done;
        }));
    }
    int count_logged(const std::string& text) const {
        int n = 0;
        // Counts the lines that contain the text, not its occurrences: the comparison adds 1 or 0
        // for a line.
        for (const auto& l : log_lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    LevelBuilder* builder_ = nullptr;
    std::vector<int> progress_;
    ScopedClass normal_ = ScopedClass::of<TestPiece>("NormalSugar");
    ScopedClass fence_ = ScopedClass::of<TestPiece>("FenceSugar");
    ScopedClass barrier_ = ScopedClass::of<TestPiece>("BarrierSugar");
    ScopedClass frame_ = ScopedClass::of<TestPiece>("FrameSugar");
};

// The type is written as "string" whatever the value is, so prop("layers", 2) still carries the
// number 2 and the builder has to cope with both forms.
json prop(const std::string& name, const json& value) { return {{"name", name}, {"type", "string"}, {"value", value}}; }

// Makes one layer of 160 cells, the 8 by 20 board of small_map, with 0 for an empty cell. Cells
// run row by row, so index 152 is row 19, column 0 and index 159 is row 19, column 7. An index of
// 160 or more would make the array longer than the board.
json cells(std::initializer_list<std::pair<int, int>> at) {
    json data = json::array();
    for (int i = 0; i < 160; ++i) data.push_back(0);
    for (auto [index, gid] : at) data[index] = gid;
    return {{"type", "tilelayer"}, {"name", "Sugars"}, {"data", data}};
}

// The properties default to an empty array because a default json value is null, which is not a
// list of properties.
json small_map(json tilesets, json layers, json properties = json::array()) {
    return {{"width", 8}, {"height", 20}, {"tilewidth", 124}, {"tileheight", 124},
            {"properties", properties}, {"tilesets", tilesets}, {"layers", layers}};
}

// The parser is called with properties alone, and numbers may come as text or as numbers. In the
// first case req_number 3 limits the reading to goals 1 to 3: "12" becomes 12, coco has no amount
// and gets 1, and panda, the fourth, is left out.
TEST_F(LevelBuilderTest, ParsesTheLevelRulesFromTheMapProperties) {
    struct Case {
        const char* what;
        Value properties;
        Value reqs, key_waves;
    };
    // Repeated kinds are not summed: red with 4 and then 7 gives 7, not 11. Wave lists split at
    // the ordinary and the full-width comma alike, and a single number still gives a list of one.
    const Case cases[] = {
        {"goals above req_number are not read",
         Value::record({{"req_number", 3}, {"req_1_type", "red"}, {"req_1_amount", "12"}, {"req_2_type", "ice"},
                        {"req_2_amount", 5}, {"req_3_type", "coco"}, {"req_4_type", "panda"}, {"req_4_amount", 9}}),
         Value::record({{"red", 12}, {"ice", 5}, {"coco", 1}}), Value::table()},
        {"a later goal of the same kind replaces the amount",
         Value::record({{"req_number", "2"}, {"req_1_type", "red"}, {"req_1_amount", 4}, {"req_2_type", "red"},
                        {"req_2_amount", 7}}),
         Value::record({{"red", 7}}), Value::table()},
        {"a goal without a kind asks for red", Value::record({{"req_number", 1}}), Value::record({{"red", 1}}),
         Value::table()},
        {"no req_number, no goals", Value::record({{"req_1_type", "red"}}), Value::table(), Value::table()},
        {"a full-width comma", Value::record({{"key_wave", "1，2"}}), Value::table(), Value::list({1, 2})},
        {"a first wave of none", Value::record({{"key_wave", "0,3"}}), Value::table(), Value::list({0, 3})},
        {"one wave", Value::record({{"key_wave", "3"}}), Value::table(), Value::list({3})},
        {"spaces", Value::record({{"key_wave", "1, 1, 1"}}), Value::table(), Value::list({1, 1, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Value config = builder_->parse_level_config(c.properties);
        EXPECT_TRUE(config["reqs"].deep_equals(c.reqs)) << config["reqs"].describe();
        EXPECT_TRUE(config["key_waves"].deep_equals(c.key_waves));
        EXPECT_TRUE(config["boss"].is_nil());
    }
    // The names change on the way: con_move in the map is read back as move_limit, with the text
    // "25" turned into a number.
    const Value full = builder_->parse_level_config(
        Value::record({{"con_move", "25"}, {"score_wave", "200, 300, 400"}}));
    EXPECT_EQ(full["move_limit"], Value(25));
    EXPECT_TRUE(full["score_wave"].deep_equals(Value::list({200, 300, 400})));
}

// A count a loop would run to, or a number a double cannot hold, is a map error naming the file.
TEST_F(LevelBuilderTest, RefusesRulesBeyondWhatAMapCanHold) {
    // parse_level_config is given no file name, so the path expected in the errors has to come
    // from the level loaded here.
    write_level(963, small_map(json::array(), json::array()));
    builder_->load_level_design(963);
    // The refusals differ in kind: 400 nines overflow a double, 1 followed by 20 zeros fits a
    // double but not a 64-bit integer, and 1e308 is a finite double yet no usable move count.
    // 123456789 fits an int and is still refused as a number of goals.
    const Value cases[] = {
        Value::record({{"req_number", 2147483647}}), Value::record({{"req_number", 123456789}}),
        Value::record({{"req_number", -1}}),         Value::record({{"req_number", "nan"}}),
        Value::record({{"req_number", "many"}}),     Value::record({{"key_wave", std::string(400, '9')}}),
        Value::record({{"score_wave", "100, 1" + std::string(20, '0')}}),
        // Values once taken silently: moves without end or below none, a goal of no number.
        Value::record({{"con_move", 1e308}}),        Value::record({{"con_move", "abc"}}),
        Value::record({{"con_move", -5}}),           Value::record({{"req_number", 1}, {"req_1_amount", "NaN"}}),
        Value::record({{"req_number", 1}, {"req_1_amount", -3}}),
    };
    for (const Value& properties : cases) {
        SCOPED_TRACE(engine::to_json(properties));
        // A try block is used rather than EXPECT_THROW because the message is checked as well.
        // ADD_FAILURE reports a case that parsed and lets the loop go on to the next one.
        try {
            builder_->parse_level_config(properties);
            ADD_FAILURE() << "parsed";
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(data_dir_ + "src/GameEx/Resources/Levels/level_963.json: "),
                      std::string::npos)
                << e.what();
        }
    }
    // A count of 1000 is still accepted. None of the goals has a kind or an amount, so each one is
    // red with 1 and replaces the one before, which leaves 1 and not 1000.
    EXPECT_EQ(builder_->parse_level_config(Value::record({{"req_number", 1000}}))["reqs"]["red"], Value(1));
}

TEST_F(LevelBuilderTest, ABossLevelsRulesCarryItsBossScript) {
    // The rules are asked for by number, with no load_level_design before. Asking for 901
    // afterwards gives no boss, so the boss of 903 does not carry over to the next level.
    const Value boss_level = builder_->get_level_config(903);
    EXPECT_EQ(boss_level["boss"]["max_hp"], Value(3000));
    EXPECT_EQ(boss_level["boss"]["name"], Value("not copied"));  // the script record itself
    EXPECT_EQ(boss_level["move_limit"], Value(25));
    EXPECT_TRUE(builder_->get_level_config(901)["boss"].is_nil());
}

TEST_F(LevelBuilderTest, PutsTheMapsClassConfigsInForceOverTheDefaults) {
    builder_->load_level_design(901);
    ConfigManager& configs = ConfigManager::get_instance();
    const Value normal = configs.get_config("NormalSugar");
    EXPECT_TRUE(normal["actived"].truthy());
    EXPECT_EQ(normal["tiles"].len(), 3);
    // This setting is expected as the text the map holds, while the world settings below are
    // expected as numbers.
    EXPECT_EQ(normal["properties"]["prob_red"], Value("1.7"));
    EXPECT_EQ(normal["cache_count"], Value(100));  // the class default stays
    const Value world = configs.get_properties("GameScene");
    EXPECT_EQ(world["gravity"], Value(1250));
    EXPECT_EQ(world["sugar_volume"], Value(40));
    EXPECT_EQ(world["column"], Value(8));
    EXPECT_FALSE(configs.get_config("IceSugar")["actived"].truthy());
    EXPECT_NE(GameGlobals::get().RandomGenerator, nullptr);  // made, unseeded, when there was none
    EXPECT_TRUE(logged("level_id:901"));
}

TEST_F(LevelBuilderTest, EachPreviewReplacesTheOverridesOfTheOneBefore) {
    // Level 904 gets an AdvancedEmitter when it is built, so the class is registered before its
    // map is read.
    ScopedClass emitter = ScopedClass::of<TestPiece>("AdvancedEmitter");
    builder_->get_level_config(901);
    EXPECT_EQ(ConfigManager::get_instance().get_properties("BarrierSugar")["material_friction"], Value(0.2));
    builder_->get_level_config(904);
    // The 0.2 set by level 901 is gone rather than kept, so the setting reads nil once no map in
    // force gives it.
    EXPECT_TRUE(ConfigManager::get_instance().get_properties("BarrierSugar")["material_friction"].is_nil());
    // Level 901 has three NormalSugar tiles, so a count of 2 shows that the tiles were replaced
    // and not merged.
    EXPECT_EQ(ConfigManager::get_instance().get_tiles("NormalSugar").len(), 2);
}

TEST_F(LevelBuilderTest, RefusesAMapItCannotBuildNamingTheMapAndTheClass) {
    // A null maker under a key stands for a class this build lacks, while the configs still know
    // the key. That is a different error from a key the configs have never heard of.
    ScopedClass no_ice("IceSugar", nullptr);
    // The outer json::array makes a list holding one tileset. A bare braced list of name and value
    // pairs would become an object instead.
    json unknown = json::array({{{"name", "NoSuchSugar"}, {"firstgid", 1}, {"tilecount", 1}}});
    json unbuilt = json::array({{{"name", "IceSugar"}, {"firstgid", 1}, {"tilecount", 1}}});
    // No cell holds an IceSugar tile here; the class is needed only because the fence's tile
    // refers to it, so the check has to follow ref_type_1 as well as the layer.
    json fence = json::array(
        {{{"name", "FenceSugar"}, {"firstgid", 1}, {"tilecount", 1},
          {"tiles", json::array({{{"id", 0}, {"properties", json::array({prop("ref_number", 1),
                                                                         prop("ref_type_1", "IceSugar")})}}})}}});
    // The fenced property on a NormalSugar tile calls for a FenceSugar, although the map has no
    // FenceSugar tileset.
    json fenced = json::array(
        {{{"name", "NormalSugar"}, {"firstgid", 1}, {"tilecount", 1},
          {"tiles", json::array({{{"id", 0}, {"properties", json::array({prop("fenced", true)})}}})}}});
    struct Case {
        const char* what;
        json map;
        const char* in_message;
        bool without_fences = false;
    };
    const Case cases[] = {
        {"a class key the configs do not know", small_map(unknown, json::array({cells({{159, 1}})})),
         "level_960.json: unknown class key \"NoSuchSugar\""},
        {"a placed class this build lacks", small_map(unbuilt, json::array({cells({{159, 1}})})),
         "level_960.json: class key \"IceSugar\" is placed, but this build has no class for it"},
        {"a fence holding a class this build lacks", small_map(fence, json::array({cells({{159, 1}})})),
         "class key \"IceSugar\" is placed"},
        {"a piece fenced by its tile in a build without fences",
         small_map(fenced, json::array({cells({{159, 1}})})), "class key \"FenceSugar\" is placed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop body, so FenceSugar is missing for this one case and the others
        // keep the stub.
        std::optional<ScopedClass> no_fence;
        if (c.without_fences) no_fence.emplace("FenceSugar", nullptr);
        write_level(960, c.map);
        try {
            builder_->load_level_design(960);
            ADD_FAILURE() << "loaded";
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.in_message), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelBuilderTest, PreloadFillsTheBarAndMakesTheConfiguredScene) {
    // With no tilesets and no layers, the preload has no placed pieces to serve, and what it loads
    // belongs to the scene.
    write_level(961, small_map(json::array(), json::array(),
                               json::array({prop("sugar_volume", 30), prop("req_number", 1), prop("key_wave", "2")})));
    builder_->load_level_design(961);
    preload();
    // The samples must not go down from one step to the next; equal neighbours are fine, since a
    // step may finish nothing.
    EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
    EXPECT_EQ(builder_->get_preload_progress(), 100);
    const engine::Ptr<GameObject> made = builder_->create_scene();
    GameGlobals::get().Scene = made;  // as the scene builder records it, so the teardown clears it
    auto* scene = dynamic_cast<GameScene*>(made.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->get("level_config")["reqs"].deep_equals(Value::record({{"red", 1}})));
    EXPECT_EQ(scene->get("sugar_volume"), Value(30));
    // The map sets no gravity, so this value comes from the defaults, while the 30 above comes
    // from the map.
    EXPECT_EQ(scene->get("gravity"), Value(1250));
    // A count of exactly 1 also rules out the scene class being loaded a second time when
    // create_scene runs.
    EXPECT_EQ(count_logged("GameScene:1, [required]"), 1);
    // The scene's own display objects were made during the loading screen.
    EXPECT_EQ(ResourceManagerEx::get_instance().get_resource_info_by_key("rank_spine").pool->free_size(), 1u);
}

// The specials a map lists but never places are made by links in play; their display objects are
// not made during the loading screen, those of the pieces it places are.
TEST_F(LevelBuilderTest, DisplayObjectsAreMadeAheadOnlyForThePlacedClasses) {
    // The only placed piece is a NormalSugar, in the last cell of the board, so its particle is
    // expected ahead of play and the cross effects are not.
    json normal = json::array({{{"name", "NormalSugar"}, {"firstgid", 1}, {"tilecount", 1}}});
    write_level(962, small_map(normal, json::array({cells({{159, 1}})}), json::array({prop("req_number", 1)})));
    builder_->load_level_design(962);
    preload();
    EXPECT_EQ(builder_->get_preload_progress(), 100);
    auto& cache = ResourceManagerEx::get_instance();
    struct Case {
        const char* key;
        bool made;
    };
    const Case cases[] = {{"normal_remove_particle_1", true}, {"rank_spine", true},
                          {"cross_remove_particle", false}, {"cross_effect_spine", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& record = cache.get_resource_info_by_key(c.key);
        EXPECT_EQ(record.loaded, c.made);
        // A prepared pool holds its full cache_number of free objects, and one that was not
        // prepared exists but is empty.
        EXPECT_EQ(record.pool->free_size(), c.made ? static_cast<std::size_t>(record.cache_number) : 0u);
    }
    // Play asks for one: its pool is made then, cache_number at once.
    const engine::Ptr<engine::Node> first = cache.get_resource_by_key("cross_remove_particle");
    // One object is out in first, so the free ones plus that one must make up cache_number.
    EXPECT_EQ(cache.get_resource_info_by_key("cross_remove_particle").pool->free_size() + 1,
              static_cast<std::size_t>(cache.get_resource_info_by_key("cross_remove_particle").cache_number));
    GameGlobals::get().Scene = builder_->create_scene();  // cleared with the level
}

// Guards against the preload calling into a builder that has been replaced.
TEST_F(LevelBuilderTest, ABuilderReplacedMidPreloadIsNeverCalledBack) {
    write_level(961, small_map(json::array(), json::array(), json::array({prop("req_number", 1)})));
    builder_->load_level_design(961);
    int finished = 0;
    builder_->set_preload_finish_callback([&] { ++finished; });
    builder_->preload_current_level();
    builder_ = &LevelBuilder::new_instance();  // the cache's preload runs on without its builder
    // The condition is never true, so this just runs the steps up to the limit of 120, and the
    // result is not needed.
    step_until([] { return false; }, 120);
    EXPECT_EQ(finished, 0);
    // Shows that the load did reach its end, so the zero above means the callback was dropped and
    // not that it was still to come.
    EXPECT_EQ(ResourceManagerEx::get_instance().get_preload_progress(), 100);
}

TEST_F(LevelBuilderTest, AClassTheSceneLoadedKeepsItsOnePool) {
    ScopedClass boss = ScopedClass::of<TestPiece>("BossSugar");
    builder_->load_level_design(903);
    preload();
    const engine::Ptr<GameObject> scene = builder_->create_scene();
    GameGlobals::get().Scene = scene;  // as the scene builder records it, so the teardown clears it
    // The boss is already a component of the created scene, although build_current_level has not
    // been called.
    ASSERT_NE(scene->get_component("boss"), nullptr);
    // Loading the class again would log this line again, so a single line means the first pool was
    // kept.
    EXPECT_EQ(count_logged("BossSugar:1, [required]"), 1);
}

TEST_F(LevelBuilderTest, PlacesThePiecesAndAFenceHandsOverThePieceItHolds) {
    // Global ids run on across tilesets: NormalSugar owns 1 (red) and 2 (blue), and FenceSugar
    // starts at 3. Cell 152 holds 1 and gives the red piece; cell 153 holds 3, a fence whose
    // ref_tile_index_1 of 1 picks the tile with id 1, the blue one.
    json normal = {{"name", "NormalSugar"}, {"firstgid", 1}, {"tilecount", 2},
                   {"tiles", json::array({{{"id", 0}, {"properties", json::array({prop("color", "red")})}},
                                          {{"id", 1}, {"properties", json::array({prop("color", "blue")})}}})}};
    json fence = {{"name", "FenceSugar"}, {"firstgid", 3}, {"tilecount", 1},
                  {"tiles", json::array({{{"id", 0},
                                          {"properties", json::array({prop("layers", 2), prop("ref_number", 1),
                                                                      prop("ref_type_1", "NormalSugar"),
                                                                      prop("ref_tile_index_1", 1)})}}})}};
    write_level(962, small_map(json::array({normal, fence}), json::array({cells({{152, 1}, {153, 3}})})));
    builder_->load_level_design(962);
    // The scene is made directly, without a preload, because placing needs only the loaded design
    // and a scene to put the pieces in.
    auto scene = engine::make<GameScene>();
    builder_->build_current_level(scene.get());

    // Two map cells give two pieces: the red one and the blue one from the fence. The fence would
    // be a third if it were registered.
    ASSERT_EQ(scene->registered_count(), 2u);
    // The scene is asked by message, and the answer is left in x_result. The list counts from 1,
    // hence the indexes 1 and 2 below.
    const Value pieces = [&] {
        engine::Ptr<Message> m = MessagePool::get_free_ex("query_filter", Value::table());
        scene->send_message(m);
        return m->x_result;
    }();
    auto* red = pieces[1].as<TestPiece>();
    auto* held = pieces[2].as<TestPiece>();
    EXPECT_EQ(red->get("color"), Value("red"));
    EXPECT_EQ(red->position(), engine::Vec2(112, 282));  // level space plus the board's offset
    EXPECT_EQ(held->get("color"), Value("blue"));         // the referred tile's settings
    // Cells 152 and 153 are neighbours in one row, so x grows by one tile width, 112 + 124 = 236,
    // and y stays the same.
    EXPECT_EQ(held->position(), engine::Vec2(236, 282));  // at the fence's cell
    EXPECT_EQ(scene->sugar_count(), 2);
    // The fence itself never reaches the board; it was handed the piece it holds.
    int fences = 0;
    // A piece has held set only after it was sent append_to, so a non-null held gives away a
    // fence.
    for (const Value& v : pieces.as_table().sequence()) fences += v.as<TestPiece>()->held != nullptr;
    EXPECT_EQ(fences, 0);
    // This scene was never stored in GameGlobals, so the test ends it itself.
    scene->destroy();
}

TEST_F(LevelBuilderTest, ASpanLevelGetsOneAdvancedEmitter) {
    ScopedClass emitter = ScopedClass::of<TestPiece>("AdvancedEmitter");
    builder_->load_level_design(904);
    auto scene = engine::make<GameScene>();
    builder_->build_current_level(scene.get());
    // The count covers whatever the build registers, so a second emitter or a placed piece beside
    // it would fail here.
    EXPECT_EQ(scene->registered_count(), 1u);
    scene->destroy();
}

TEST_F(LevelBuilderTest, PreparesTheRoleSkillTheItemsAndTheStartSkill) {
    // The vector keeps the registrations alive until the test ends, which is after the scene that
    // uses these classes is destroyed.
    std::vector<ScopedClass> skills;
    for (const char* key : {"TamoSkill", "MoveSkill", "BombSkill", "HammerSkill", "LineSkill", "CandySkill", "StartSkill"})
        skills.push_back(ScopedClass::of<NoteTaker>(key));
    builder_->load_level_design(901);
    auto scene = engine::make<GameScene>();
    LevelStartRecord start;
    // The numbers arrive in this order as change_number 3, perform_threshold 40 and skill_level 4.
    start.skill = {"TamoSkill", 3, 40, 4};
    start.items = {.move = true, .bomb = false, .lightning = true};
    builder_->prepare_skill(scene.get(), start);
    GameObject* role = scene->get_component("TamoSkill");
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->get("change_number"), Value(3));
    EXPECT_EQ(role->get("perform_threshold"), Value(40));
    EXPECT_EQ(role->get("skill_level"), Value(4));
    // These five are expected on the scene although the start record names only the role's skill.
    for (const char* key : {"MoveSkill", "BombSkill", "HammerSkill", "LineSkill", "CandySkill"})
        EXPECT_NE(scene->get_component(key), nullptr) << key;
    GameObject* items = scene->get_component("StartSkill");
    ASSERT_NE(items, nullptr);
    // The stub's own defaults are false, so the two true flags are what prove that the choices
    // were handed over.
    EXPECT_EQ(items->get("add_move"), Value(true));
    EXPECT_EQ(items->get("add_bomb"), Value(false));
    EXPECT_EQ(items->get("add_lightning"), Value(true));
    scene->destroy();
}

// The role's attack is the base damage of every removal against a boss; without one the score
// handler keeps its own defaults.
TEST_F(LevelBuilderTest, HandsTheRolesAttackAndScoreBonusToTheScoreHandler) {
    std::vector<ScopedClass> skills;
    for (const char* key : {"MoveSkill", "BombSkill", "HammerSkill", "LineSkill", "CandySkill", "StartSkill"})
        skills.push_back(ScopedClass::of<NoteTaker>(key));
    builder_->load_level_design(901);
    for (const bool given : {true, false}) {
        // A new scene for each round gives a score handler that still has its own defaults, so the
        // second round cannot see the 110 of the first.
        auto scene = engine::make<GameScene>();
        GameObject* score = scene->get_component("score_handler");
        ASSERT_NE(score, nullptr);
        LevelStartRecord start;
        // Without this the record keeps its empty bonus, and prepare_skill must leave 300 and 0.01
        // in place.
        if (given) start.bonus = {110, 0.1};
        builder_->prepare_skill(scene.get(), start);
        EXPECT_EQ(score->get("player_damage_bonus"), Value(given ? 110 : 300));
        EXPECT_EQ(score->get("player_score_bonus"), Value(given ? 0.1 : 0.01));
        scene->destroy();
    }
}

}  // namespace
