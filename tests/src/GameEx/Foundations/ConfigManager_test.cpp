/*
 * Checks a configuration store with two layers: defaults read from files, and overrides laid over
 * them by the change and set calls. get_config answers the override where a key has one, so a test
 * that needs the default reads it before writing or after a reset. Marking an entry actived is
 * separate from overriding it. The fixture loads the defaults before each test.
 */
#include "GameEx/Foundations/ConfigManager.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {
class ConfigManagerTest : public testenv::EngineTest {
protected:
    // The base set-up has to come first, since the session and the manager are built on the
    // environment it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        cm = &ConfigManager::new_instance();
        cm->load_default_config();
    }
    // Borrowed from the manager's own storage; the fixture never deletes it.
    ConfigManager* cm = nullptr;
};
}  // namespace

TEST_F(ConfigManagerTest, OverrideIsACopyOnWriteOverTheDefault) {
    // Writing one property must carry the others along: width and height still read 124. The
    // default table stays unchanged, so select_radius is 90 again after the reset.
    cm->change_property_by_key("IceSugar", "select_radius", 100);
    const Value props = cm->get_config("IceSugar")["properties"];
    EXPECT_EQ(props["select_radius"], Value(100));
    EXPECT_EQ(props["width"], Value(124));
    EXPECT_EQ(props["height"], Value(124));
    cm->reset_to_default();
    EXPECT_EQ(cm->get_properties("IceSugar")["select_radius"], Value(90));
}

TEST_F(ConfigManagerTest, OverrideSharesTheDefaultsResourceList) {
    // Both tables are fetched before set_actived makes the override, because later reads answer
    // the override's tables.
    const Value default_resources = cm->get_config("IceSugar")["resources"];
    const Value default_properties = cm->get_config("IceSugar")["properties"];
    cm->set_actived("IceSugar");
    EXPECT_EQ(cm->get_config("IceSugar")["resources"], default_resources);  // the same table
    // Comparing two tables with == asks whether they are the same table, so unequal but deep-equal
    // means the properties were copied.
    EXPECT_NE(cm->get_config("IceSugar")["properties"], default_properties);
    EXPECT_TRUE(cm->get_config("IceSugar")["properties"].deep_equals(default_properties));
}

TEST_F(ConfigManagerTest, ActivedConfigsAreOnlyTheOnesTheLevelMarkedUsed) {
    // Setting tiles stores an override but does not mark it used. FanSugar therefore keeps its one
    // tile and is still absent from the actived set, which counts 2.
    cm->set_tiles("FanSugar", Value::list({Value::record({{"id", 0}})}));
    cm->change_properties("GameScene", Value::record({{"gravity", 900}}));
    cm->set_actived("NormalSugar");
    cm->set_actived("GameScene");
    const Value all = cm->get_all_actived_config();
    EXPECT_EQ(all.as_table().size(), 2u);
    EXPECT_TRUE(all["NormalSugar"]["actived"].truthy());
    EXPECT_EQ(all["GameScene"]["properties"]["gravity"], Value(900));
    EXPECT_TRUE(all["FanSugar"].is_nil());
    EXPECT_EQ(cm->get_tiles("FanSugar").len(), 1);
    EXPECT_FALSE(cm->get_config("RandomSugar")["actived"].truthy());
}

TEST_F(ConfigManagerTest, EntryWrittenInPlaceIsCompleted) {
    const Value& c = cm->get_config("LinkSelector");
    EXPECT_EQ(c["script_path"], Value("GameEx.Components.Selectors.LinkSelector"));
    EXPECT_EQ(c["class_name"], Value("LinkSelector"));
    // Properties and resources are filled in as empty tables so callers can index them, while an
    // absent cache_count stays nil.
    EXPECT_TRUE(c["properties"].is_table() && c["properties"].as_table().empty());
    EXPECT_TRUE(c["resources"].is_table() && c["resources"].as_table().empty());
    EXPECT_TRUE(c["cache_count"].is_nil());
    // The class name need not equal the key.
    EXPECT_EQ(cm->get_config("StartSkill")["class_name"], Value("GameStartSkill"));
}

TEST_F(ConfigManagerTest, UnknownKeyIsAnErrorNamingIt) {
    try {
        cm->get_config("NoSuchSugar");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "config key[NoSuchSugar] not found !");
    }
    // Marking an unknown key must fail as well, not create an entry for it.
    EXPECT_THROW(cm->set_actived("NoSuchSugar"), std::logic_error);
}

TEST_F(ConfigManagerTest, ReloadingGivesTheSameDefaultsAndDropsOverrides) {
    const Value before = cm->get_config("GameSceneTournament");
    cm->change_property_by_key("GameSceneTournament", "gravity", -300);
    cm->load_default_config();
    EXPECT_TRUE(cm->get_config("GameSceneTournament").deep_equals(before));
    EXPECT_EQ(cm->get_all_actived_config().as_table().size(), 0u);
}

TEST_F(ConfigManagerTest, BrokenDefaultConfigIsAnErrorAndKeepsTheEarlierDefaults) {
    // The writable copy shadows the packaged file, as a hot update would.
    const std::string dir = data_dir_ + "src/GameEx/Resources/DefaultConfigs/Sugars/";
    ASSERT_TRUE(engine::FileUtils::create_directories(dir));
    // The text ends right after a colon, so it cannot be parsed as JSON.
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(dir + "IceSugar.json", "{\"script_path\": "));
    try {
        cm->load_default_config();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("IceSugar"), std::string::npos) << e.what();
    }
    // The failed load must leave the earlier defaults in place, so the old 90 is still read.
    EXPECT_EQ(cm->get_properties("IceSugar")["select_radius"], Value(90));
}
