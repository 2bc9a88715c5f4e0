#include "GameEx/SceneBuilderTournament/SceneBuilderTournament.h"

namespace {
const char kRecycleEntry = 0;
}

void SceneBuilderTournament::build(const engine::Value& start_param) { build_board(start_param, &kRecycleEntry); }

void SceneBuilderTournament::clearGameScene() { clear(&kRecycleEntry); }
