#include "GameEx/SceneBuilder/SceneBuilder.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using engine::Value;

namespace {
// The recycle sweep's scheduler entry: (this address, key).
const char kRecycleEntry = 0;
constexpr const char* kRecycleKey = "recycle_entry";


// Made before the map is read, so the builder does not make an unseeded one.
void new_level_generator(const Value& start_param) {
    auto random = RandomGenerator::create();
    const Value seed = start_param["random_seed"];
    if (seed.is_numeric()) {
        ERROR_ASSERT(engine::fits_int64(seed.to_number()), "[SceneBuilder][build] : random_seed out of range: " + seed.describe());
        random->seed(static_cast<int64_t>(seed.to_number()));
    }
    GameGlobals::get().RandomGenerator = random;
}

}  // namespace

void SceneBuilder::build(const Value& start_param) { build(start_param, TileMapParser::MapSource{}); }

void SceneBuilder::build(const Value& start_param, const TileMapParser::MapSource& map) {
    const Value level = start_param["level_index"];
    ERROR_ASSERT(level.is_numeric(), "[SceneBuilder][build] : level_index is no level number: " + level.describe());
    new_level_generator(start_param);
    LevelBuilder& builder = LevelBuilder::get_instance();
    builder.pre_build();
    if (map.module.empty()) builder.load_level_design(level.to_int());
    else builder.load_map(map, level.to_int());
    builder.set_preload_finish_callback([&builder, start_param] { start(builder, start_param, &kRecycleEntry); });
    builder.preload_current_level();
}

void SceneBuilder::build_tournament(const Value& start_param) { build_board(start_param, &kRecycleEntry); }

void SceneBuilder::build_board(const Value& start_param, const void* sweep) {
    const Value board = start_param["level_index"];
    ERROR_ASSERT(board.is_string(), "[SceneBuilder][build_tournament] : level_index is no board: " + board.describe());
    new_level_generator(start_param);
    LevelBuilderTournament& builder = LevelBuilderTournament::get_instance();
    builder.pre_build();
    builder.load_level_design(board.as_string());
    builder.set_preload_finish_callback([&builder, start_param, sweep] { start(builder, start_param, sweep); });
    builder.preload_current_level();
}

void SceneBuilder::start(LevelBuilder& builder, const Value& start_param, const void* sweep) {
    const engine::Ptr<GameObject> held = builder.create_scene();
    GameObject* scene = held.get();
    ERROR_ASSERT(scene != nullptr, "[SceneBuilder][start] : the preload made no game scene");
    if (auto* game_scene = dynamic_cast<GameScene*>(scene)) game_scene->tutorial_config = start_param["tutorial_config"];
    GameGlobals::get().Scene = scene;  // the one place the running scene is recorded
    builder.prepare_skill(scene, start_param);
    GameGlobals::get().bonus = false;
    builder.build_current_level(scene);
    scene->send_message(MessagePool::get_free_ex("run", Value(), Message::N_TUNNEL));

    engine::Director::instance().scheduler().schedule(sweep, kRecycleKey, [](double) {
        ObjectFactory::get_instance().recycle();
        ResourceManagerEx::get_instance().recycle();
    }, kRecycleInterval);
    // By then the level's own objects hold their textures, so only what earlier scenes left goes.
    scene->run_action(engine::Sequence::create(
        engine::DelayTime::create(kCleanupDelay),
        engine::CallFunc::create([] { engine::TextureCache::instance().remove_unused_textures(); })).get());

    TRIGGER_EVENT("GAME_START", Value::record({{"level", start_param["level_index"]}}));
}

void SceneBuilder::clearGameScene() { clear(&kRecycleEntry); }

void SceneBuilder::clear(const void* sweep) {
    engine::log_detail("clear game scene");
    GameGlobals& globals = GameGlobals::get();
    if (globals.Scene) globals.Scene->remove_from_parent();
    // Hooks that run after this find no scene rather than the cleared one.
    globals.Scene = nullptr;
    ObjectFactory::get_instance().clear();
    ResourceManagerEx::get_instance().clear();
    ConfigManager::get_instance().reset_to_default();
    engine::Director::instance().scheduler().unschedule(sweep, kRecycleKey);
}
