#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::add_action(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    it->second.actions.emplace_back(action);
    action->start_with_target(target);
}

void ActionManager::remove_action(Action* action) {
    if (!action) return;
    for (auto& [node, e] : targets_) {
        for (auto& a : e.actions) {
            if (a.get() == action) {
                a->stop();
                a = nullptr;
                untidy_ = true;
                return;
            }
        }
    }
}

void ActionManager::remove_all_for(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions)
        if (a) { a->stop(); a = nullptr; }
    untidy_ = true;
}

void ActionManager::forget_target(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto actions = std::move(it->second.actions);
    targets_.erase(it);
    // A node made later at the same address must not find itself listed twice, stepped twice
    // a frame.
    order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
    for (auto& a : actions)
        if (a) a->stop();
}

void ActionManager::remove_by_tag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& a : it->second.actions) {
        if (a && a->tag() == tag) {
            a->stop();
            a = nullptr;
            untidy_ = true;
            return;
        }
    }
}

Action* ActionManager::action_by_tag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a && a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::running_count(const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    return std::count_if(it->second.actions.begin(), it->second.actions.end(), [](auto& a) { return bool(a); });
}

void ActionManager::pause_target(Node* target) {
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) order_.push_back(target);
    it->second.paused = true;
}

void ActionManager::resume_target(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
    untidy_ = true;
}

void ActionManager::update(double dt) {
    // Targets and actions added while stepping start on the next frame.
    std::vector<const Node*> order;
    order.swap(walk_);
    order.assign(order_.begin(), order_.end());
    for (const Node* node : order) {
        auto it = targets_.find(node);
        if (it == targets_.end() || it->second.paused) continue;
        std::size_t n = it->second.actions.size();
        for (std::size_t i = 0; i < n; ++i) {
            it = targets_.find(node);
            if (it == targets_.end()) break;
            Ptr<Action> a = it->second.actions[i];
            if (!a) continue;
            guarded("action", [&] { a->step(dt); });
            it = targets_.find(node);
            if (it == targets_.end()) break;
            if (it->second.actions[i] == a && a->is_done()) {
                it->second.actions[i] = nullptr;
                untidy_ = true;
                a->stop();
            }
        }
    }
    if (walk_.capacity() < order.capacity()) walk_.swap(order);
    if (!untidy_) return;
    untidy_ = false;
    // Drop finished slots and targets with nothing left.
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& v = it->second.actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](auto& a) { return !a; }), v.end());
        if (v.empty() && !it->second.paused) it = targets_.erase(it);
        else ++it;
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const Node* n) { return !targets_.count(n); }),
                 order_.end());
}

}  // namespace engine
