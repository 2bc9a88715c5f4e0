#pragma once
#include "core/Player.h"
#include "engine/scene/Scene.h"
#include "support/ScriptedRpc.h"

namespace testenv {

// The weekly screens' ground: a signed-in profile, a scripted game server, a running scene whose
// back key closes the top dialog, and an empty layer stack.
class WeeklyScreenTest : public ScriptedRpcTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Player& p = Player::getInstance();
    engine::Ptr<engine::Scene> scene;
};

}  // namespace testenv
