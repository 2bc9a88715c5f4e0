/*
 * Checks the default configs and the class bindings that scene building depends on. ConfigManager
 * loads the defaults and hands out one config per class key, while ConfigRegistry maps the same
 * keys to constructors. The first cases compare the loaded configs with the tables below; the
 * later ones bind, unbind and restore constructors under keys of their own. Those keys are taken
 * out again at the end, because the registry is reached through a single shared instance.
 */
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameObject.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {
// Config managers belong to a level: each case runs in a session of its own.
class ConfigRegistryTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
    }
};

// The complete set of config keys, without duplicates: its length is compared with the number of
// loaded entries, so a config added or removed needs the same change here.
const char* const kEveryKey[] = {
    "TouchComponent", "LinkSelector", "LinkFinder", "LinkSugar", "FractureIndicator", "GenerateIndicator",
    "LinkIndicator", "SpecialIndicator", "CombineGenerator", "LinkGenerator", "LinkRemover", "NormalRemover",
    "SpecialLinkRemover", "SpecialRemover", "TopEmitter", "TopEmitterManager", "KeyEmitter", "KeyEmitterManager",
    "AdvancedEmitter", "AdvancedEmitterNozzle", "BoxSelector", "CircleSelector", "ColorSelector", "KeySelector",
    "TotalSelector", "BombRemover", "LightningRemover", "TotalRemover", "IdleFinder", "Rearranger",
    "SkillTouchHandler", "BarrierSugar", "BoxCollider", "CircleCollider", "CircleImpulser", "EdgeChainCollider",
    "FrameSugar", "AddMoveSugar", "ColorfulManager", "ColorfulSugar", "BombSugar", "CrossSugar", "BossSugar",
    "FractureManager", "IceSugar", "ConchSugar", "ChocolateSugar", "ChocolateSugarManager", "CocoSugar",
    "GiftSugar", "GiftSugarManager", "FanSugar", "FenceSugar", "KeySugar", "LightningSugar", "LineSugar",
    "MoveableIceSugar", "NormalSugar", "PandaSugar", "RandomSugar", "RewardBagSugar", "RewardBagSugarManager",
    "SoilSugar", "TimingBombManager", "TimingBombSugar", "TransformSugar", "TransformSugarManager",
    "AddMoveSugarVisual", "BarrierSugarVisual", "BossSugarVisual", "ChocolateSugarVisual", "CocoSugarVisual",
    "ColorfulSugarVisual", "ConchSkillVisual", "ConchSugarVisual", "FanSugarVisual", "GiftSugarVisual",
    "IceSugarVisual", "KeySugarVisual", "LineSkillVisual", "LinkVisual", "MoveableIceSugarVisual",
    "NormalSugarVisual", "PandaSugarVisual", "RandomSugarVisual", "RewardBagSugarVisual", "SoilSugarVisual",
    "SpecialSugarVisual", "TargetVisual", "TimingBombSugarVisual", "TransformSugarVisual", "BombSkill",
    "CandySkill", "ConchSkill", "HammerSkill", "LineSkill", "LunetSkill", "MoveSkill", "QuibSkill", "RivelSkill",
    "StartSkill", "TamoSkill", "TournamentRewardSkill", "TovikSkill", "VictorySkill", "GameScene",
    "GameSceneTournament", "RankHandler", "ScoreHandler", "SoundPerformer", "TargetHandler",
    "TargetHandlerTournament", "UIComponent", "UIComponentTournament"};

// One expected row. The properties are compared as a whole, so an extra property in the config
// fails the row, whereas for resources only the number of entries counts.
struct DefaultCase {
    const char* key;
    Value cache_count;  // nil: not written
    bool will_recycle;
    Value properties;
    int resources;
};

// Gives the braces in the rows a type to convert to; an empty list yields an empty table, which
// stands for a config without properties of its own.
Value props(std::initializer_list<std::pair<std::string, Value>> fields) { return Value::record(fields); }
}  // namespace

TEST_F(ConfigRegistryTest, EveryClassKeyHasAConfigNamingItsClass) {
    ConfigManager& cm = ConfigManager::new_instance();
    // The defaults have to be loaded before any get_config below, since the manager has just been
    // created.
    cm.load_default_config();
    for (const char* key : kEveryKey) {
        const Value& c = cm.get_config(key);
        // StartSkill is the one key whose class goes by another name; for the others the key and
        // the last part of the script path must match exactly.
        const std::string cls = std::string(key) == "StartSkill" ? "GameStartSkill" : key;
        const std::string path = c["script_path"].as_string();
        // Takes what follows the last dot, so a path such as GameEx.Components.Some.BombSugar
        // gives BombSugar.
        EXPECT_EQ(path.substr(path.rfind('.') + 1), cls) << key;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(path.rfind("GameEx.Components.", 0), 0u) << key;
    }
    // The loop proves that each listed key has a config; the equal count then rules out entries
    // that are not in the list.
    EXPECT_EQ(ConfigRegistry::get_instance().load_entries().as_table().size(), std::size(kEveryKey));
}

TEST_F(ConfigRegistryTest, DefaultClassConfigs) {
    // The columns are key, cache count, recycling, properties and number of resources. A nil count
    // means the config has no such field, which is not the same as a count of 0. The two game
    // scenes differ in one property, conch_skill_volume, and must otherwise agree.
    const std::vector<DefaultCase> cases = {
        {"BarrierSugar", Value(), true, props({}), 2},
        {"BombSugar", 15, true, props({}), 7},
        {"BossSugar", 1, false, props({}), 4},
        {"ChocolateSugar", 30, true, props({{"radius", 62}, {"select_radius", 72}, {"affect_radius", 72}}), 2},
        {"ColorfulSugar", 30, true, props({}), 4},
        {"CrossSugar", 15, true, props({}), 6},
        {"FanSugar", 15, true, props({{"radius", 63}, {"select_radius", 90}}), 2},
        {"FenceSugar", 30, true, props({}), 1},
        {"FrameSugar", Value(), true, props({}), 0},
        {"GameScene", Value(), false, props({{"gravity", 1250}, {"sugar_volume", 50}}), 9},
        {"GameSceneTournament", Value(), false,
         props({{"gravity", 1250}, {"sugar_volume", 50}, {"conch_skill_volume", 30}}), 9},
        {"IceSugar", 30, true, props({{"width", 124}, {"height", 124}, {"select_radius", 90}}), 2},
        {"KeySugar", 10, true, props({{"width", 114}, {"height", 114}, {"select_radius", 103}}), 0},
        {"LightningSugar", 15, true, props({}), 8},
        {"LineSugar", 25, true, props({}), 6},
        {"LinkSugar", Value(), true, props({{"select_range", 40}, {"cancel_threshold", 400}}), 0},
        {"MoveableIceSugar", 30, true, props({{"radius", 64}, {"select_radius", 78}}), 2},
        {"NormalSugar", 100, true, props({}), 4},
        {"PandaSugar", 30, true, props({{"radius", 64}}), 2},
        {"RandomSugar", 30, true, props({{"radius", 64}, {"select_radius", 80}}), 2},
        {"RewardBagSugar", 1, true, props({{"radius", 64}, {"select_radius", 78}}), 2},
        {"TimingBombSugar", 30, true, props({{"radius", 64}}), 2},
        {"UIComponent", 1, false, props({}), 0},
        // Kinds without a listed default: pooled and swept like the obstacles.
        {"SoilSugar", 30, true, props({}), 3},
        {"ConchSugar", 30, true, props({}), 4},
        {"CocoSugar", 30, true, props({}), 1},
        {"GiftSugar", 30, true, props({}), 1},
        {"AddMoveSugar", 30, true, props({}), 1},
        {"TransformSugar", 30, true, props({}), 1},
    };
    ConfigManager& cm = ConfigManager::new_instance();
    cm.load_default_config();
    for (const auto& c : cases) {
        const Value& cfg = cm.get_config(c.key);
        EXPECT_EQ(cfg["cache_count"], c.cache_count) << c.key;
        // Read by truthiness, so a config that leaves the field out counts as not recycled.
        EXPECT_EQ(cfg["will_recycle"].truthy(), c.will_recycle) << c.key;
        EXPECT_TRUE(cfg["properties"].deep_equals(c.properties)) << c.key;
        EXPECT_EQ(cfg["resources"].len(), c.resources) << c.key;
        EXPECT_EQ(cfg["class_name"], Value(c.key)) << c.key;
    }
    // The rows above compare only the count of 9, so the contents and their order are compared
    // here between the two scenes.
    EXPECT_TRUE(cm.get_config("GameScene")["resources"].deep_equals(cm.get_config("GameSceneTournament")["resources"]));
    // Lists count from 1, so this is the fourth resource.
    EXPECT_EQ(cm.get_config("GameScene")["resources"][4], Value("link_line_spine"));
}

TEST_F(ConfigRegistryTest, ClassesAreBoundByKey) {
    ConfigRegistry& r = ConfigRegistry::get_instance();
    const std::string key = "RegistryTestOnlyKey";
    EXPECT_FALSE(r.is_registered(key));
    try {
        r.get_constructor(key);
        // Reached only if the lookup returned normally. An unbound key must throw, and the message
        // has to name the key so that a failed scene build can be traced to it.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("key[RegistryTestOnlyKey]"), std::string::npos) << e.what();
    }
    // The result tells whether the key was bound before this call: false for the first binding,
    // true for the next one, which replaces it.
    EXPECT_FALSE(r.register_class(key, [] { return engine::Ptr<GameObject>(); }));
    EXPECT_TRUE(r.is_registered(key));
    // Binding a null constructor counts as unbinding: the key is reported as not registered
    // afterwards.
    EXPECT_TRUE(r.register_class(key, nullptr));
    EXPECT_FALSE(r.is_registered(key));
    r.unregister_class(key);
}

// What a while bound, rebound or unbound is undone as a whole: a scene built afterwards attaches
// exactly the classes bound before.
TEST_F(ConfigRegistryTest, RestoredBindingsAreExactlyTheOnesTaken) {
    ConfigRegistry& r = ConfigRegistry::get_instance();
    // Each constructor captures its number by value and stamps it on the object it makes, so the
    // tag tells later which binding produced the object.
    const auto made = [](int tag) {
        return [tag] {
            auto o = engine::make<GameObject>();
            o->add_property("tag", tag);
            return engine::Ptr<GameObject>(o);
        };
    };
    r.register_class("RegistryKept", made(1));
    r.register_class("RegistryGone", made(2));
    const ConfigRegistry::Bindings before = r.bindings();
    // After the snapshot come the three kinds of change: a key rebound from 1 to 3, a key removed,
    // and a key added. Restoring must undo each, which takes replacing the whole set; merging the
    // snapshot back in would leave RegistryAdded bound.
    r.register_class("RegistryKept", made(3));
    r.unregister_class("RegistryGone");
    r.register_class("RegistryAdded", made(4));
    r.restore(before);
    EXPECT_EQ(r.get_constructor("RegistryKept")()->get("tag"), Value(1));
    EXPECT_EQ(r.get_constructor("RegistryGone")()->get("tag"), Value(2));
    EXPECT_FALSE(r.is_registered("RegistryAdded"));
    r.unregister_class("RegistryKept");
    r.unregister_class("RegistryGone");
}
