/*
 * Keeps one slot of actions per node, reachable both by a frame's ordered walk and by a lookup on
 * the node. Each update steps the unpaused slots and then removes what has ended. During a walk
 * nothing is erased: removed actions become null entries and dropped slots are marked gone, until
 * tidy() runs with no walk in progress. When a whole walk leaves nothing to step, later frames are
 * skipped until wake() is called.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::Slot* ActionManager::find(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second;
}

// Only the lookup forgets the node here. The slot itself stays in order_, as a walk may hold a
// pointer to it.
void ActionManager::drop(Slot& slot) {
    targets_.erase(slot.node);
    slot.gone = true;
    untidy_ = true;
}

void ActionManager::add_action(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Slot* s = find(target);
    if (!s) {
        // The paused argument counts only for a new slot; an existing one keeps its own state.
        order_.push_back(std::make_unique<Slot>(Slot{target, {}, paused}));
        s = targets_[target] = order_.back().get();
    }
    s->actions.emplace_back(action);
    wake();
    action->start_with_target(target);
}

void ActionManager::remove_action(Action* action) {
    if (!action) return;
    for (auto& s : order_) {
        if (s->gone) continue;
        for (auto& a : s->actions) {
            if (a.get() == action) {
                a->stop();
                // Nulled, not erased, so the indexes of a walk over this list still hold.
                a = nullptr;
                untidy_ = true;
                return;
            }
        }
    }
}

void ActionManager::remove_all_for(Node* target) {
    Slot* s = find(target);
    if (!s) return;
    for (auto& a : s->actions)
        if (a) { a->stop(); a = nullptr; }
    untidy_ = true;
}

void ActionManager::forget_target(const Node* target) {
    Slot* s = find(target);
    if (!s) return;
    // The list is taken out and the slot dropped before any stop() runs, so a lookup of this node
    // from there finds nothing.
    auto actions = std::move(s->actions);
    s->actions.clear();
    // A node made later at the same address gets a slot of its own, never stepped twice a frame.
    drop(*s);
    for (auto& a : actions)
        if (a) a->stop();
}

void ActionManager::remove_by_tag(int tag, Node* target) {
    Slot* s = find(target);
    if (!s) return;
    for (auto& a : s->actions) {
        if (a && a->tag() == tag) {
            a->stop();
            a = nullptr;
            untidy_ = true;
            return;
        }
    }
}

Action* ActionManager::action_by_tag(int tag, const Node* target) const {
    Slot* s = find(target);
    if (!s) return nullptr;
    for (auto& a : s->actions)
        if (a && a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::running_count(const Node* target) const {
    Slot* s = find(target);
    if (!s) return 0;
    return std::count_if(s->actions.begin(), s->actions.end(), [](auto& a) { return bool(a); });
}

void ActionManager::pause_target(Node* target) {
    Slot* s = find(target);
    if (!s) {
        // An empty paused slot remembers the pause for actions added later; tidy() spares it.
        order_.push_back(std::make_unique<Slot>(Slot{target, {}, true}));
        s = targets_[target] = order_.back().get();
    }
    s->paused = true;
}

void ActionManager::resume_target(Node* target) {
    if (Slot* s = find(target)) s->paused = false;
    untidy_ = true;
    wake();
}

void ActionManager::clear() {
    for (auto& s : order_) {
        s->actions.clear();
        s->gone = true;
    }
    targets_.clear();
    untidy_ = true;
    // Returns at once when called from within a step; the end of the walk then does the removal.
    tidy();
}

void ActionManager::update(double dt) {
    if (idle_) {
        tidy();
        return;
    }
    // An action added to a new target in mid-walk is not stepped, so busy may stay false; the
    // changed count still prevents idling.
    const unsigned wakes = wakes_;
    bool busy = false;
    struct Walk {
        ActionManager& m;
        explicit Walk(ActionManager& m) : m(m) { ++m.walking_; }
        ~Walk() {
            --m.walking_;
            m.tidy();
        }
    } walk(*this);
    // Targets added while stepping start on the next frame; actions added to a target not yet
    // reached run in this one.
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count && k < order_.size(); ++k) {
        Slot* s = order_[k].get();
        if (s->gone || s->paused) continue;
        for (std::size_t i = 0, n = s->actions.size(); i < n && !s->gone && i < s->actions.size(); ++i) {
            // This hold keeps the action alive if its own step removes it.
            Ptr<Action> a = s->actions[i];
            if (!a) continue;
            guarded("action", [&] { a->step(dt); });
            // The step may have dropped the slot or removed this action, in which case it was
            // already dealt with.
            if (!s->gone && i < s->actions.size() && s->actions[i] == a && a->is_done()) {
                s->actions[i] = nullptr;
                untidy_ = true;
                a->stop();
            }
        }
        // Paused slots never get here, so they do not keep the manager awake.
        busy = busy || (!s->gone && std::any_of(s->actions.begin(), s->actions.end(), [](auto& a) { return bool(a); }));
    }
    if (!busy && wakes == wakes_) idle_ = true;
}

void ActionManager::tidy() {
    if (walking_ > 0 || !untidy_) return;
    untidy_ = false;
    // Drop finished actions and targets with nothing left.
    for (auto& s : order_) {
        if (s->gone) continue;
        auto& v = s->actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](auto& a) { return !a; }), v.end());
        if (v.empty() && !s->paused) {
            targets_.erase(s->node);
            s->gone = true;
        }
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](auto& s) { return s->gone; }), order_.end());
}

}  // namespace engine
