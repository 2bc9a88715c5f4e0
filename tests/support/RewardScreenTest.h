#pragma once
#include <string>

#include "support/ResultScreenTest.h"

namespace engine {
class Node;
}

namespace testenv {

// A signed-in profile on a running scene with fingers: taps land on a node's centre and normal
// hit-testing decides what takes them.
class RewardScreenTest : public ResultScreenTest {
protected:
    void tap(const engine::Node* node);
    // The visible text of a text widget below the node, found by name.
    static std::string text_of(const engine::Node* root, const std::string& name);
    static bool shown(const engine::Node* root, const std::string& name);
};

}  // namespace testenv
