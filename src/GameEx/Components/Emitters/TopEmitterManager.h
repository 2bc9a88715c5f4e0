#pragma once
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ObjectHandle.h"

// Keeps the board filled: knows every emitter on the board (tag "emitter") and spreads the
// refill count that the scene orders over the enabled ones, one task at a time through a shuffle
// bag, so n tasks over k emitters give each n / k or one more. Relays the round messages to them.
class TopEmitterManager : public GameObject {
public:
    TopEmitterManager();
    int pending() const { return n_pending_; }
    std::size_t known_emitters() const;

private:
    void on_add_sugar(Message& message);
    void on_remove_sugar(Message& message);
    void on_direct_assign(Message& message);
    void on_dispatch_task(Message& message);
    void on_round(Message& message);
    std::vector<GameObject*> emitters() const;

    int n_pending_ = 0;
    std::vector<ObjectHandle<GameObject>> t_emitters_;  // in order of arrival
};
