/*
 * Surrounds each board test with a level session: configs, key paths and board classes are loaded
 * first, then the seeded generator, and the board is made last, on top of them. Tear-down clears
 * the object factory, drops the board and ends the session before it puts class bindings back.
 * Those bindings sit in a shared registry, so bind() keeps what each call replaced.
 */
#include "support/BoardTest.h"

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

namespace testenv {

void BoardTest::SetUp() {
    EngineTest::SetUp();
    testenv::begin_session();
    ConfigManager::get_instance().load_default_config();
    ResourceManagerEx::get_instance().load_key_path_map();
    BoardClasses::register_all();
    seed(1);
    board = engine::make<TestBoard>();
}

void BoardTest::TearDown() {
    ObjectFactory::get_instance().clear();
    board = nullptr;
    testenv::end_session();
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    // Newest first: if a key went A, B, C, the entries hold A then B, and undoing them backwards
    // ends on A.
    for (auto it = rebound_.rbegin(); it != rebound_.rend(); ++it) {
        // An empty constructor means the key had no class before, so it is removed.
        if (it->second)
            registry.register_class(it->first, it->second);
        else
            registry.unregister_class(it->first);
    }
    rebound_.clear();
    EngineTest::TearDown();
}

void BoardTest::bind(const std::string& key, ConfigRegistry::Constructor constructor) {
    rebound_.emplace_back(key, ConfigRegistry::get_instance().register_class(key, std::move(constructor)));
}

GameObject* BoardTest::get(const std::string& key) { return ObjectFactory::get_instance().get(key); }

void BoardTest::seed(int64_t value) {
    auto generator = RandomGenerator::create();
    generator->seed(value);
    GameGlobals::get().RandomGenerator = generator;
}

}  // namespace testenv
