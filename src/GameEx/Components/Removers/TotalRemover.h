#pragma once
#include "GameEx/Foundations/GameObject.h"

// Removes every piece of the list at once, specials included (their own removal still sets off
// their area), reporting each to the owner with "sugar_remove", then the whole list with
// "finish_remove".
class TotalRemover : public GameObject {
public:
    TotalRemover();

private:
    void on_assign(Message& message);
};
