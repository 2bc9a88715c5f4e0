#pragma once
#include "GameEx/SceneBuilder/SceneBuilder.h"

// The weekly-challenge run on its own: the same start as SceneBuilder's build_tournament.
class SceneBuilderTournament : public SceneBuilder {
public:
    static void build(const LevelStartRecord& record) { build_tournament(record); }
};
