#pragma once
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Random.h"

// Picks the boards of a weekly-challenge run: a set number of boards drawn by weight at each
// difficulty of the draw table in turn, then the last difficulty for good.
class TournamentProgresser {
public:
    static constexpr const char* kTableModule = "GameEx.Resources.Levels.Tournament.TournamentConfig";

    // `known_class` tells the class keys the configuration manager knows, to check the boards.
    TournamentProgresser(engine::Random& random, TileMapParser::KnownClass known_class);

    // Begins a run at the first difficulty. Reads the draw table afresh and checks it and every
    // board it can draw; a table or board that cannot be played throws LevelDataError and
    // leaves no run.
    void start();
    // Module path of the next board.
    std::string get_next_level();
    void stop() {}

private:
    struct Difficulty {
        std::string name;
        std::vector<double> weights;        // weight of board i + 1
        std::optional<int> repeat;          // none: never move on
    };
    void load_table();
    void enter_difficulty(std::size_t position);
    static std::string board_path(const std::string& difficulty, int board);
    // The weighted bag: every board of positive weight once a pass, never the same twice in a row.
    int draw_board();

    engine::Random& random_;
    TileMapParser::KnownClass known_class_;
    std::vector<Difficulty> table_;
    std::size_t position_ = 0;
    int handed_out_ = 0;
    std::vector<int> pass_;
    std::optional<int> last_board_;
};
