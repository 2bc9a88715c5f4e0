#pragma once
#include "GameEx/Foundations/GameObject.h"

// Sets off a single special piece that the player tapped or dragged, without spending a move,
// and tells the linked piece and the link tool while it is held.
class SpecialRemover : public GameObject {
public:
    SpecialRemover();

private:
    void on_select_continue(Message& message);
    void on_assign(Message& message);
};
