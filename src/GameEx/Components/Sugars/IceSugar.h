#pragma once
#include "GameEx/Components/Sugars/RimmedSugar.h"

// A static block of ice over the board, up to three layers thick: every link or lightning removal
// beside it (a 160 x 160 square) and every hit of a special, item or skill takes one layer.
class IceSugar : public RimmedSugar {
public:
    IceSugar();

protected:
    engine::Value rim_area() override;
};
