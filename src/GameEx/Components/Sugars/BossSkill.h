#pragma once
#include "GameEx/Foundations/GameObject.h"

// The boss's attack, its component "skill": on "perform" it locks up to `number` free, unfenced
// pieces tagged "normal" (in the scene's order), flies a particle from beside the boss to each,
// and at each landing replaces the piece by a new one of the kind its "attack_config" names at
// that moment. It holds the scene's action barrier from "perform" until the last landing, then
// tells the boss "boss_skill_finish".
class BossSkill : public GameObject {
public:
    BossSkill();

private:
    void on_perform(Message& message);
    // Replaces the target, once its flight has landed on it.
    void replace(GameObject* target);
};
