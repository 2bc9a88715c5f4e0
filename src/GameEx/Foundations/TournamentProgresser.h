#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Foundations/RandomDrawArrayWithProb.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Value.h"

// Picks the boards of a weekly-challenge run: a set number of boards drawn by weight at each
// difficulty of the draw table in turn, then the last difficulty for good.
class TournamentProgresser {
public:
    static constexpr const char* kTableModule = "GameEx.Resources.Levels.Tournament.TournamentConfig";

    // The running level's progresser: its generator is seeded from the process generator when
    // the session first asks; boards are checked against the configuration manager's classes.
    static TournamentProgresser& get_instance();

    // `known_class` tells the class keys the configuration manager knows, to check the boards.
    TournamentProgresser(std::shared_ptr<RandomGenerator> random, TileMapParser::KnownClass known_class);

    // Begins a run at the first difficulty. Reads the draw table afresh and checks it and every
    // board it can draw; a table or board that cannot be played throws LevelDataError and
    // leaves no run.
    void start();
    // Module path of the next board.
    std::string get_next_level();
    // A run has been started (and not by a table that was refused).
    bool running() const { return !table_.empty(); }
    void stop() {}

private:
    struct Difficulty {
        std::string name;
        engine::Value weights;      // list: entry i weighs board i
        std::optional<int> repeat;  // none: never move on
    };
    void load_table();
    void enter_difficulty(std::size_t position);
    static std::string board_path(const std::string& difficulty, int board);

    std::shared_ptr<RandomGenerator> random_;
    TileMapParser::KnownClass known_class_;
    std::vector<Difficulty> table_;
    std::size_t position_ = 0;
    int handed_out_ = 0;
    // Every board of positive weight once a pass, never the same one twice in a row.
    RandomDrawArrayWithProb draw_;
};
