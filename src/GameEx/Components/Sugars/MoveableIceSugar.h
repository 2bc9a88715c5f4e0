#pragma once
#include "GameEx/Components/Sugars/RimmedSugar.h"

// Ice that falls and rolls like a piece (a cookie in the art): one layer unless its placement gives
// more, broken by links beside it (a disc of "select_radius") and by hits. A counted piece.
class MoveableIceSugar : public RimmedSugar {
public:
    MoveableIceSugar();

protected:
    engine::Value rim_area() override;

private:
    void on_reset(Message& message);
};
