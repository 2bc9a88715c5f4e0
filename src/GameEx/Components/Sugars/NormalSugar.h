#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// The ordinary coloured piece: a dynamic circle of one of six colours that the player links with
// touching pieces of its colour. Tagged "normal" and with its colour word; "tagged" while the
// property "tagged" is true; "fenced" comes and goes with an attached fence.
class NormalSugar : public BaseSugar {
public:
    static const HookTable& hook_table();
    NormalSugar();

private:
    void after_set_tagged(Message& message);
};
