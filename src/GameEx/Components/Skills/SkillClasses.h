#pragma once

// Binds the class keys of the role skills, the item skills, the game-start skill, the
// end-of-level bonus and the weekly challenge's conch and reward skills to their classes.
// Calling it again changes nothing.
class SkillClasses {
public:
    static void register_all();
};
