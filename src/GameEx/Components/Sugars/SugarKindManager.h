#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ObjectHandle.h"

// A scene component that keeps the pieces of one tag while they are on the board, from their
// "add_sugar" (or "add_sugar_without_count") to their "remove_sugar" (or "remove_sugar_silent"),
// in order of arrival, held by handles, and passes scene messages on to them.
class SugarKindManager : public GameObject {
public:
    bool has(const GameObject* piece) const;
    std::size_t size() const { return t_sugars_.size(); }

protected:
    explicit SugarKindManager(std::string tag);

    // Sends the message, unchanged, to every kept piece. The walk covers the set as it was when it
    // began and skips pieces that left meanwhile, so handlers may add and remove pieces.
    void on_relay(Message& message);

private:
    void on_add_sugar(Message& message);
    void on_remove_sugar(Message& message);

    std::string s_tag_;
    std::vector<ObjectHandle<GameObject>> t_sugars_;
};
