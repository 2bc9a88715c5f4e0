#pragma once
#include "support/TestEnv.h"

namespace testenv {

// A fresh level context for tests that build levels from maps: the map fixtures are found
// behind the writable "src/" and before the packaged data; at the end the game scene is
// cleared, and the level builders and the whole level context are torn down.
class LevelTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testenv
