/*
 * Forwards both static accessors to the running session, which owns the single tournament builder,
 * and so needs a session to be running.
 */
#include "GameEx/Foundations/LevelBuilderTournament.h"

#include "GameEx/Foundations/LevelSession.h"
#include "engine/base/Log.h"

LevelBuilderTournament& LevelBuilderTournament::get_instance() {
    return LevelSession::require("LevelBuilderTournament").tournament_builder();
}

LevelBuilderTournament& LevelBuilderTournament::new_instance() {
    LevelSession& session = LevelSession::require("LevelBuilderTournament");
    auto& slot = session.tournament_builder_;
    slot.reset();
    slot.reset(new LevelBuilderTournament(session));
    return *slot;
}

void LevelBuilderTournament::load_level_design(const std::string& board_module) {
    engine::log_detail("level_id:" + board_module);
    // Runs before board_ changes, so if it throws, board() still names the previous board.
    load_map(board_module, std::nullopt);
    board_ = board_module;
}
