/*
 * Runs a weekly challenge as a walk through a table of difficulties. Starting a run loads and
 * checks the whole table, test-parsing the boards it can draw, so bad data surfaces before the
 * first board is handed out. After that, each request moves on from used-up difficulties, draws a
 * board number by weight and turns it into a module path. A run must be started before a board is
 * requested.
 */
#include "GameEx/Foundations/TournamentProgresser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelDataError.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ProbGetter.h"
#include "engine/base/NumberRange.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

TournamentProgresser& TournamentProgresser::get_instance() {
    return LevelSession::require("TournamentProgresser").progresser();
}

// The generator is copied into both members, so the draw and this object share one random
// sequence.
TournamentProgresser::TournamentProgresser(std::shared_ptr<RandomGenerator> random,
                                           TileMapParser::KnownClass known_class)
    : random_(random), known_class_(std::move(known_class)), draw_(random) {}

std::string TournamentProgresser::board_path(const std::string& difficulty, int board) {
    return "GameEx.Resources.Levels.Tournament." + difficulty + ".week_" + std::to_string(board);
}

void TournamentProgresser::start() {
    // Clearing first means that a throw while loading leaves the table empty, which is how a
    // refused run is recognised.
    table_.clear();
    load_table();
    enter_difficulty(0);
}

// The draw relies on three rules: every difficulty has a board to draw, a difficulty that hands
// out more than one board has two to alternate, and the last difficulty never ends.
void TournamentProgresser::load_table() {
    engine::ModuleLoad load = engine::load_data_module(kTableModule);
    const std::string file = load.path.empty() ? kTableModule : load.path;
    auto fail = [&](const std::string& what) -> void { throw LevelDataError(file, what); };
    if (!load) fail("cannot read the board table (" + load.error + ")");
    const Value order = (*load.value)["difficulty"];
    const Value distribute = (*load.value)["distribute"];
    if (!order.is_table() || order.len() == 0) fail("\"difficulty\" lists no difficulty");
    std::vector<Difficulty> table;
    for (const Value& name : order.as_table().sequence()) {
        if (!name.is_string()) fail("a difficulty name is not a text: " + name.describe());
        const std::string where = "difficulty \"" + name.as_string() + "\"";
        const Value row = distribute[name];
        if (!row.is_table()) fail(where + " has no \"distribute\" record");
        Difficulty d{name.as_string(), row["prob"].is_table() ? row["prob"] : Value::table(), std::nullopt};
        const Value repeat = row["repeat"];
        if (repeat != Value("INFINITY")) {
            // The fallback of -1 sends a value that is not a number into the error below. Zero
            // passes, and such a difficulty is skipped.
            double n = repeat.to_number(-1);
            if (n < 0 || n != std::floor(n) || !engine::fits_int(n)) fail(where + ": \"repeat\" must be a whole number or \"INFINITY\"");
            d.repeat = static_cast<int>(n);
        }
        int drawable = 0;
        for (const Value& w : d.weights.as_table().sequence()) drawable += ProbGetter::weight_of(w) > 0;
        if (drawable == 0) fail(where + " has no board of positive weight");
        // One drawable board is enough for a repeat of 0 or 1; with a repeat of 2 it is refused.
        if (drawable < 2 && (!d.repeat || *d.repeat > 1))
            fail(where + " hands out more than one board but has only one of positive weight");
        table.push_back(std::move(d));
    }
    if (table.back().repeat) fail("the last difficulty \"" + table.back().name + "\" must repeat \"INFINITY\"");

    for (const auto& d : table)
        for (int64_t i = 1; i <= d.weights.len(); ++i) {
            // Boards count from 1, matching the weight list: weights 0, 5 check only week_2. The
            // parsed result serves the check alone and is then dropped.
            if (ProbGetter::weight_of(d.weights[static_cast<int>(i)]) <= 0) continue;
            const std::string board = board_path(d.name, static_cast<int>(i));
            const TileMapParser::Result parsed = TileMapParser(known_class_).parse(board, std::nullopt);
            for (const auto& e : parsed.config)
                if (!known_class_(e.name)) throw LevelDataError(parsed.file, "unknown class key \"" + e.name + "\"");
        }
    table_ = std::move(table);
}

void TournamentProgresser::enter_difficulty(std::size_t position) {
    position_ = position;
    handed_out_ = 0;
    // Needs a loaded table and a position inside it.
    draw_.set_target(table_[position_].weights);
}

std::string TournamentProgresser::get_next_level() {
    if (table_.empty()) throw std::logic_error("[TournamentProgresser][get_next_level] : no run started");
    // A loop, because the next difficulty may have a repeat of 0: with repeats 2, 0, INFINITY the
    // third call goes straight to the last, whose empty repeat ends the loop.
    while (table_[position_].repeat && handed_out_ == *table_[position_].repeat)
        enter_difficulty(std::min(position_ + 1, table_.size() - 1));
    // The table's rules leave every pass something to draw.
    const int board = *draw_.draw_next_repeat();
    ++handed_out_;
    return board_path(table_[position_].name, board);
}
