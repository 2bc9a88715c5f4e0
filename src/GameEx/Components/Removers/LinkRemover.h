#pragma once
#include "GameEx/Foundations/GameObject.h"

// Routes a finished link to the remover of its kind: a colour link to "normal_remover", one
// special to "special_remover", two specials to "special_link_remover"; an empty link nowhere.
class LinkRemover : public GameObject {
public:
    LinkRemover();

private:
    void on_assign(Message& message);
};
