#pragma once
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/scene/Scene.h"
#include "support/ScriptedRpc.h"

namespace engine {
class Node;
}

// A signed-in profile on a running scene whose back key closes the top dialog, with the payment
// service live: orders are answered with bill numbers, the cloud check passes, and the native
// payment is recorded so that the test decides its outcome (pay_success, pay_failure).
class ShopTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void back_key();
    // A press and release at the centre of the node, as a finger would.
    void tap(const engine::Node* node);
    // The native result of the payment under way, and the frames its poll needs.
    void pay_success();
    void pay_failure();
    // Orders sent to the server.
    std::size_t orders() const { return calls_of("sns/createOrder").size(); }
    // Names of the layer stack's entries, oldest first.
    std::vector<std::string> stack() const;

    Player& p = Player::getInstance();
    engine::Ptr<engine::Scene> scene;
    std::vector<std::string> pays;  // product index of each native payment
};
