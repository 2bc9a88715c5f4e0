#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps the running actions of every node each frame; a paused node's actions wait.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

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
    // Drops every target and action without stopping them, also from inside an action's step.
    void clear();

private:
    // One target's actions. A slot stays where it is while a frame walks the list; a target that
    // goes is marked and its slot leaves after the walk.
    struct Slot {
        const Node* node;
        std::vector<Ptr<Action>> actions;
        bool paused = false;
        bool gone = false;
    };
    Slot* find(const Node* target) const;
    void drop(Slot& slot);
    void tidy();

    // Every node that left the scene keeps a paused slot until it comes back or goes: the walk of
    // a frame reads the slots in order, never looking a target up.
    std::vector<std::unique_ptr<Slot>> order_;  // in order of a target's first slot, for repeatable runs
    std::unordered_map<const Node*, Slot*> targets_;
    int walking_ = 0;
    // A slot was emptied, dropped or resumed since the last clean-up: most frames have none.
    bool untidy_ = false;
    // The last whole walk stepped nothing that is left and nothing was added or resumed since: a
    // settled board's frames, where the slots are the paused ones of pooled pieces.
    bool idle_ = false;
    unsigned wakes_ = 0;  // actions added and targets resumed, to tell a walk that one came
    void wake() {
        idle_ = false;
        ++wakes_;
    }
};

}  // namespace engine
