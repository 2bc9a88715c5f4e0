#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "engine/events/EventRouter.h"

// Runs one level from the command line: from any level-map file or by level number, seeded,
// started by the scene navigator (which owns its session), and read back as a board dump.
class LevelRunner {
public:
    struct Request {
        std::string map_file;           // a level-map file; empty: the level's own map
        std::optional<int> level;       // the level number (names the boss script and span file);
                                        // none with a map file NAME_N.json: N
        std::optional<uint64_t> seed;
        std::string role = {};           // the role whose skill comes along (id or name); empty: none
        int role_level = 1;
        std::vector<std::string> items = {};  // pre-game items: "move", "bomb", "lightning"
        bool weekly_run = false;              // a weekly run as the hub starts it: boards from the draw table
    };

    LevelRunner();
    ~LevelRunner();

    // Builds the level; a broken map or request gives false and an error that names the file
    // and the key.
    bool start(const Request& request, std::string& error);
    // The level's start event has come: the board is live from here on.
    bool started() const { return started_; }
    // The first error of the frame loop while the level was being prepared (a start cannot come
    // after it), naming the map file; empty while there is none.
    const std::string& failure() const { return failure_; }
    // The map's path (its module name when no file holds it).
    const std::string& map_path() const { return map_path_; }
    // One JSON record a board object, in order of arrival: class key, "id", "color", "state"
    // position on the board, and "sx", "sy": the screen point where a touch lands on it.
    std::string dump_board() const;
    // One JSON record of the level: "level", "state" (the round section), "moves" left,
    // "score", "goals" ([{kind, amount}] in the map's goal order), "verdict" ("win", "lose",
    // "lose_bomb", "end", or null), and "hp" of the boss on boss levels; with_board adds the
    // board records under "board".
    std::string dump_scene(bool with_board) const;

    // The skill of a role at a role level as a level entry gives it: the class key and, from the
    // skill table at the role's skill level, "change_number" and "fill_threshold". False and an
    // error for an unknown role.
    static bool role_skill(const std::string& role, int role_level, LevelStartRecord::RoleSkill& skill,
                           std::string& error);
    // The attack and score bonus of a known role at a role level, in the role's first skin.
    static LevelStartRecord::RoleBonus role_bonus(const std::string& role, int role_level);

    // The same record of the level a session from the hub plays: its level number and the
    // role skill on its scene; "null" when no level runs.
    static std::string dump_session_scene(bool with_board);
    static std::string dump_session_board();

private:
    // The text with the map file named in front, unless it names it already.
    std::string naming_the_map(const std::string& what) const;
    static engine::Value board_records();
    static std::string scene_record(const engine::Value& level, const std::string& skill, bool with_board);

    bool started_ = false;
    std::string map_path_;
    std::string failure_;
    engine::Value level_;
    std::string skill_;  // class key of the role skill the level was started with; empty: none
    engine::EventRouter::ListenerId listener_ = 0;
};
