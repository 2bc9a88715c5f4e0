#include "GameEx/Foundations/LevelBuilderTournament.h"

#include <memory>

#include "engine/base/Log.h"

namespace {
std::unique_ptr<LevelBuilderTournament>& slot() {
    static std::unique_ptr<LevelBuilderTournament> builder;
    return builder;
}
}  // namespace

LevelBuilderTournament& LevelBuilderTournament::get_instance() {
    if (!slot()) slot().reset(new LevelBuilderTournament());
    return *slot();
}

LevelBuilderTournament& LevelBuilderTournament::new_instance() {
    slot().reset(new LevelBuilderTournament());
    return *slot();
}

void LevelBuilderTournament::load_level_design(const std::string& board_module) {
    engine::log_detail("level_id:" + board_module);
    load_map(board_module, std::nullopt);
}
