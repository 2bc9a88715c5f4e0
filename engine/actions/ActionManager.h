#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps the running actions of every node each frame; a paused node's actions wait.
class ActionManager {
public:
    void add_action(Action* action, Node* target, bool paused);
    void remove_action(Action* action);
    void remove_all_for(Node* target);
    // The node is going away: drop its entry entirely.
    void forget_target(const Node* target);
    void remove_by_tag(int tag, Node* target);
    Action* action_by_tag(int tag, const Node* target) const;
    std::size_t running_count(const Node* target) const;
    void pause_target(Node* target);
    void resume_target(Node* target);
    void update(double dt);

private:
    struct Entry {
        std::vector<Ptr<Action>> actions;
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> targets_;
    std::vector<const Node*> order_;  // targets in order of first action, for repeatable runs
    std::vector<const Node*> walk_;   // the frame's copy of order_, kept to spare an allocation
    // A slot was emptied or a target resumed since the last clean-up: most frames have neither.
    bool untidy_ = false;
};

}  // namespace engine
