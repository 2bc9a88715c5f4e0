#pragma once
#include <string>

#include "GameEx/Foundations/LevelBuilder.h"

// The level builder for weekly-challenge boards: a board is named by its module path, has no
// boss and no span phases, and is built into the weekly-challenge scene with its own HUD bridge.
// The running weekly scene uses it again to lay out each following board.
class LevelBuilderTournament : public LevelBuilder {
public:
    static LevelBuilderTournament& get_instance();
    static LevelBuilderTournament& new_instance();

    void load_level_design(const std::string& board_module);
    // Module path of the board loaded last.
    const std::string& board() const { return board_; }

protected:
    friend class LevelSession;
    explicit LevelBuilderTournament(LevelSession& session) : LevelBuilder(session) {}
    std::string board_;
    const char* scene_class_key() const override { return "GameSceneTournament"; }
    const char* ui_class_key() const override { return "UIComponentTournament"; }
};
