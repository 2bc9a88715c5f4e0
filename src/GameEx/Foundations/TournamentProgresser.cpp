#include "GameEx/Foundations/TournamentProgresser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GameEx/Foundations/LevelDataError.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

TournamentProgresser::TournamentProgresser(engine::Random& random, TileMapParser::KnownClass known_class)
    : random_(random), known_class_(std::move(known_class)) {}

std::string TournamentProgresser::board_path(const std::string& difficulty, int board) {
    return "GameEx.Resources.Levels.Tournament." + difficulty + ".week_" + std::to_string(board);
}

void TournamentProgresser::start() {
    table_.clear();
    load_table();
    enter_difficulty(0);
}

// The draw relies on three rules: every difficulty has a board to draw, a difficulty that hands
// out more than one board has two to alternate, and the last difficulty never ends.
void TournamentProgresser::load_table() {
    auto fail = [](const std::string& what) -> void { throw LevelDataError(kTableModule, what); };
    engine::ModuleLoad load = engine::load_data_module(kTableModule);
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
        Difficulty d{name.as_string(), {}, std::nullopt};
        const Value repeat = row["repeat"];
        if (repeat != Value("INFINITY")) {
            double n = repeat.to_number(-1);
            if (n < 0 || n != std::floor(n)) fail(where + ": \"repeat\" must be a whole number or \"INFINITY\"");
            d.repeat = static_cast<int>(n);
        }
        if (row["prob"].is_table())
            for (const Value& w : row["prob"].as_table().sequence()) d.weights.push_back(w.to_number(0));
        const auto drawable = std::count_if(d.weights.begin(), d.weights.end(), [](double w) { return w > 0; });
        if (drawable == 0) fail(where + " has no board of positive weight");
        if (drawable < 2 && (!d.repeat || *d.repeat > 1))
            fail(where + " hands out more than one board but has only one of positive weight");
        table.push_back(std::move(d));
    }
    if (table.back().repeat) fail("the last difficulty \"" + table.back().name + "\" must repeat \"INFINITY\"");

    for (const auto& d : table)
        for (std::size_t i = 0; i < d.weights.size(); ++i) {
            if (d.weights[i] <= 0) continue;
            const std::string board = board_path(d.name, static_cast<int>(i) + 1);
            const TileMapParser::Result parsed = TileMapParser(known_class_).parse(board, std::nullopt);
            for (const auto& e : parsed.config)
                if (!known_class_(e.name)) throw LevelDataError(board, "unknown class key \"" + e.name + "\"");
        }
    table_ = std::move(table);
}

void TournamentProgresser::enter_difficulty(std::size_t position) {
    position_ = position;
    handed_out_ = 0;
    pass_.clear();
    last_board_.reset();
}

std::string TournamentProgresser::get_next_level() {
    if (table_.empty()) throw std::logic_error("[TournamentProgresser][get_next_level] : no run started");
    while (table_[position_].repeat && handed_out_ == *table_[position_].repeat)
        enter_difficulty(std::min(position_ + 1, table_.size() - 1));
    const int board = draw_board();
    ++handed_out_;
    return board_path(table_[position_].name, board);
}

int TournamentProgresser::draw_board() {
    const std::vector<double>& weights = table_[position_].weights;
    if (pass_.empty())
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (weights[i] > 0 && static_cast<int>(i) + 1 != last_board_) pass_.push_back(static_cast<int>(i) + 1);
    double total = 0;
    for (int b : pass_) total += weights[b - 1];
    // Each board covers [sum before, sum after) of the total, so every fraction picks one.
    const double r = random_.next_double() * total;
    std::size_t pick = pass_.size() - 1;
    double sum = 0;
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        sum += weights[pass_[i] - 1];
        if (r < sum) { pick = i; break; }
    }
    const int board = pass_[pick];
    pass_.erase(pass_.begin() + static_cast<std::ptrdiff_t>(pick));
    last_board_ = board;
    return board;
}
