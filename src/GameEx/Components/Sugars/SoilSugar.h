#pragma once
#include "GameEx/Components/Sugars/RimmedSugar.h"

// A static square block of soil, up to three layers: every link or lightning removal beside it (a
// 150 x 150 square) and every hit takes one layer.
class SoilSugar : public RimmedSugar {
public:
    SoilSugar();

protected:
    // The buried kinds differ only in their tag, which is also their "id", and their visual.
    SoilSugar(const char* kind, const char* visual_key);
    engine::Value rim_area() override;
};
