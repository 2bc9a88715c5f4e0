#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Value.h"

// What a level starts from, as the screen that opens it fills it in: which map, the seed of the
// level's generator, the role's skill and numbers, the pre-game items bought, the tutorial's settings
// and whether the start spent energy.
struct LevelStartRecord {
    // The current role's skill at the role's skill level.
    struct RoleSkill {
        std::string name;                     // its class key; empty: the level has no role skill
        std::optional<double> change_number;  // unset: the skill keeps its own
        std::optional<double> fill_threshold;
        std::optional<int> skill_level;       // 1 to 5; unset: the skill reads the player's
    };
    // The role's numbers that the score handler plays with; unset: its own defaults.
    struct RoleBonus {
        std::optional<double> attack;       // the base damage of one removal
        std::optional<double> score_bonus;  // the share added to every score
    };
    struct PreGameItems {
        bool move = false;
        bool bomb = false;
        bool lightning = false;
    };

    int level = 0;                 // the level number: its map, boss script and span file
    std::string board;             // a weekly-challenge board's module path, in place of a level
    bool weekly_run = false;       // a weekly run whose first board the draw table picks as it builds
    TileMapParser::MapSource map;  // a developer run's map, read in place of the level's own
    std::optional<int64_t> random_seed;
    RoleSkill skill;
    RoleBonus bonus;
    PreGameItems items;
    engine::Value tutorial_config;  // kept on the game scene as it is
    bool through_level_info = false;  // started from the level information screen, which spent the energy
};
