#pragma once
#include "GameEx/Foundations/GameObject.h"

// A static wall that a level map places: a box body and a sprite. "width", "height" and "dynamic"
// reach the box collider by name and "texture" the visual; the wall's node takes "rotation" and,
// as its name, "id".
class BarrierSugar : public GameObject {
public:
    static const HookTable& hook_table();
    BarrierSugar();

private:
    void after_set_rotation(Message& message);
    void after_set_id(Message& message);
};
