#pragma once
#include "GameEx/Components/Sugars/SugarKindManager.h"

// The scene component that passes the scene's "round_finish" on to every timing bomb on the
// board, so each counts the player's rounds down.
class TimingBombManager : public SugarKindManager {
public:
    TimingBombManager();
};
