#pragma once
#include "GameEx/SceneBuilder/SceneBuilder.h"

// The weekly-challenge run on its own: the same start and tear-down as SceneBuilder's
// build_tournament and clearGameScene, with a recycle sweep of its own.
class SceneBuilderTournament : public SceneBuilder {
public:
    static void build(const LevelStartRecord& record);
    static void clearGameScene();
};
