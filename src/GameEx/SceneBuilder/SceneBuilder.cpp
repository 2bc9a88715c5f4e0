#include "GameEx/SceneBuilder/SceneBuilder.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/LevelPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using engine::Value;

namespace {
// The recycle sweep's scheduler entry: (this address, key).
const char kRecycleEntry = 0;
constexpr const char* kRecycleKey = "recycle_entry";


// Made before the map is read, so the builder does not make an unseeded one.
void new_level_generator(const LevelStartRecord& record) {
    auto random = RandomGenerator::create();
    if (record.random_seed) random->seed(*record.random_seed);
    GameGlobals::get().RandomGenerator = random;
}

}  // namespace

void SceneBuilder::build(const LevelStartRecord& record) {
    new_level_generator(record);
    LevelBuilder& builder = LevelBuilder::get_instance();
    builder.pre_build();
    if (record.map.module.empty()) builder.load_level_design(record.level);
    else builder.load_map(record.map, record.level);
    builder.set_preload_finish_callback([&builder, record] { start(builder, record, &kRecycleEntry); });
    builder.preload_current_level();
}

void SceneBuilder::build_tournament(const LevelStartRecord& record) { build_board(record, &kRecycleEntry); }

void SceneBuilder::build_board(const LevelStartRecord& record, const void* sweep) {
    ERROR_ASSERT(!record.board.empty(), "[SceneBuilder][build_tournament] : the level start record names no board");
    new_level_generator(record);
    LevelBuilderTournament& builder = LevelBuilderTournament::get_instance();
    builder.pre_build();
    builder.load_level_design(record.board);
    builder.set_preload_finish_callback([&builder, record, sweep] { start(builder, record, sweep); });
    builder.preload_current_level();
}

void SceneBuilder::start(LevelBuilder& builder, const LevelStartRecord& record, const void* sweep) {
    const engine::Ptr<GameObject> held = builder.create_scene();
    GameObject* scene = held.get();
    ERROR_ASSERT(scene != nullptr, "[SceneBuilder][start] : the preload made no game scene");
    if (auto* game_scene = dynamic_cast<GameScene*>(scene)) game_scene->tutorial_config = record.tutorial_config;
    GameGlobals::get().Scene = scene;  // the one place the running scene is recorded
    LevelPlayer::get().set_power_spent_at_start(record.through_level_info);
    builder.prepare_skill(scene, record);
    GameGlobals::get().bonus = false;
    builder.build_current_level(scene);
    scene->send_message(MessagePool::get_free_ex(msg::kRun, Value(), Message::N_TUNNEL));

    engine::Director::instance().scheduler().schedule(sweep, kRecycleKey, [](double) {
        ObjectFactory::get_instance().recycle();
        ResourceManagerEx::get_instance().recycle();
    }, kRecycleInterval);
    // By then the level's own objects hold their textures, so only what earlier scenes left goes.
    scene->run_action(engine::Sequence::create(
        engine::DelayTime::create(kCleanupDelay),
        engine::CallFunc::create([] { engine::TextureCache::instance().remove_unused_textures(); })).get());

    // A weekly board is told by its module path.
    const Value level = record.board.empty() ? Value(record.level) : Value(record.board);
    TRIGGER_EVENT("GAME_START", Value::record({{"level", level}}));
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
