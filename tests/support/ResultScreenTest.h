#pragma once
#include <vector>

#include "UI/Layer/ResultExit.h"
#include "core/Player.h"
#include "engine/scene/Scene.h"
#include "support/ProfileTest.h"

namespace testenv {

// A signed-in profile with a running scene whose back key closes the top dialog, and the ways
// out of the level's result screens recorded instead of taken.
class ResultScreenTest : public ProfileTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void back_key();

    Player& p = Player::getInstance();
    engine::Ptr<engine::Scene> scene;
    std::vector<ResultExit::Where> exits;
};

}  // namespace testenv
