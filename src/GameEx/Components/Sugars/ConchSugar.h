#pragma once
#include "GameEx/Components/Sugars/SoilSugar.h"

// The goal shell of the weekly-challenge boards: buried like soil and broken the same way, tagged
// and named "conch".
class ConchSugar : public SoilSugar {
public:
    ConchSugar() : SoilSugar("conch", "ConchSugarVisual") {}
};
