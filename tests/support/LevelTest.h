#pragma once
#include "support/TestEnv.h"

namespace testenv {

// A fresh level session for tests that build levels from maps: the map fixtures are found
// behind the writable "src/" and before the packaged data; at the end the game scene is
// ended with its session.
class LevelTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testenv
