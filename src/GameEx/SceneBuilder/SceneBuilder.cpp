/*
 * Starts a level in two stages. The build functions prepare the session's random generator and the
 * builder, pick the map and begin the preload; start then runs as the preload's callback, creates
 * the scene, fills it and sets it running. Both kinds of run share start and differ only in the
 * builder and in how the first board is chosen. A level session must already exist.
 */
#include "GameEx/SceneBuilder/SceneBuilder.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/TournamentProgresser.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/LevelPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using engine::Value;

namespace {
// Made before the map is read, so the builder does not make an unseeded one.
void new_level_generator(LevelSession& session, const LevelStartRecord& record) {
    auto random = RandomGenerator::create();
    // Without a seed in the record, the generator stays as create() made it.
    if (record.random_seed) random->seed(*record.random_seed);
    session.globals().RandomGenerator = random;
}

}  // namespace

void SceneBuilder::build(const LevelStartRecord& record) {
    LevelSession& session = LevelSession::require("SceneBuilder");
    new_level_generator(session, record);
    LevelBuilder& builder = session.builder();
    builder.pre_build();
    if (record.map.module.empty()) builder.load_level_design(record.level);
    else builder.load_map(record.map, record.level);
    // Set before the preload begins, so its end cannot be missed. The record is captured by value
    // because the caller's may be gone by then; the session and builder are captured by reference
    // and must outlive the preload.
    builder.set_preload_finish_callback([&session, &builder, record] { start(session, builder, record); });
    builder.preload_current_level();
}

void SceneBuilder::build_tournament(const LevelStartRecord& record) {
    // A weekly run needs either a board or the weekly_run flag. When both are given, the board
    // wins and the progresser is not started here.
    ERROR_ASSERT(!record.board.empty() || record.weekly_run,
                 "[SceneBuilder][build_tournament] : the level start record names no board and starts no weekly run");
    LevelSession& session = LevelSession::require("SceneBuilder");
    new_level_generator(session, record);
    LevelBuilderTournament& builder = session.tournament_builder();
    builder.pre_build();
    if (record.board.empty()) {
        // The run's draw begins here, so its first board counts among the boards it hands out.
        TournamentProgresser& progresser = session.progresser();
        progresser.start();
        builder.load_level_design(progresser.get_next_level());
    } else {
        builder.load_level_design(record.board);
    }
    builder.set_preload_finish_callback([&session, &builder, record] { start(session, builder, record); });
    builder.preload_current_level();
}

void SceneBuilder::start(LevelSession& session, LevelBuilder& builder, const LevelStartRecord& record) {
    // Holds a reference to the scene for the whole function, while the calls below use the raw
    // pointer.
    const engine::Ptr<GameObject> held = builder.create_scene();
    GameObject* scene = held.get();
    ERROR_ASSERT(scene != nullptr, "[SceneBuilder][start] : the preload made no game scene");
    // Set before the board is built and before "run" is sent, so both find the tutorial config in
    // place.
    if (auto* game_scene = dynamic_cast<GameScene*>(scene)) game_scene->tutorial_config = record.tutorial_config;
    GameGlobals& globals = session.globals();
    globals.Scene = scene;  // the one place the running scene is recorded
    LevelPlayer::get().set_power_spent_at_start(record.through_level_info);
    builder.prepare_skill(scene, record);
    globals.bonus = false;
    // The board has to be complete before kRun goes down the scene's tree.
    builder.build_current_level(scene);
    scene->send_message(MessagePool::get_free_ex(msg::kRun, Value(), Message::N_TUNNEL));

    session.start_recycle_sweep(kRecycleInterval);
    // By then the level's own objects hold their textures, so only what earlier scenes left goes.
    scene->run_action(engine::Sequence::create(
        engine::DelayTime::create(kCleanupDelay),
        engine::CallFunc::create([] { engine::TextureCache::instance().remove_unused_textures(); })).get());

    // A weekly board is told by its module path.
    const Value level = record.board.empty() ? Value(record.level) : Value(record.board);
    // Raised last, so listeners find the scene recorded, the board built and "run" already sent.
    TRIGGER_EVENT(evt::kGameStart, Value::record({{"level", level}}));
}
