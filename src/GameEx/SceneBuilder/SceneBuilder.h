#pragma once
#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Value.h"

class LevelBuilder;

// Starts and ends a level. The loading scene hands it the level start record
// {level_index, random_seed?, tutorial_config?, skill_info, item_info}; the level starts once
// the builder's preload has completed. Its one piece of state is the recycle sweep.
class SceneBuilder {
public:
    static constexpr double kRecycleInterval = 0.2;
    static constexpr double kCleanupDelay = 0.1;

    // A campaign level: `level_index` is the level number.
    static void build(const engine::Value& start_param);
    // A developer run: `map` is read in place of the level's own; the level number still names
    // its boss script and span file.
    static void build(const engine::Value& start_param, const TileMapParser::MapSource& map);
    // A weekly-challenge run: `level_index` is the first board's module path.
    static void build_tournament(const engine::Value& start_param);
    // Tears the running level down: scene off the screen, factory, cache and per-level configs
    // cleared, sweep stopped, and the level's scene no longer the running game scene.
    static void clearGameScene();

protected:
    // The weekly run's start with its sweep under `sweep`.
    static void build_board(const engine::Value& start_param, const void* sweep);
    // After the preload: skills, board, "run", the sweep under `sweep`, the clean-up, the
    // tutorial's "GAME_START".
    static void start(LevelBuilder& builder, const engine::Value& start_param, const void* sweep);
    static void clear(const void* sweep);
};
