/*
 * Passes one file-local address to both the build and the clear call.
 */
#include "GameEx/SceneBuilderTournament/SceneBuilderTournament.h"

namespace {
const char kRecycleEntry = 0;
}

void SceneBuilderTournament::build(const LevelStartRecord& record) { build_board(record, &kRecycleEntry); }

void SceneBuilderTournament::clearGameScene() { clear(&kRecycleEntry); }
