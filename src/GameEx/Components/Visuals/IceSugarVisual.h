#pragma once
#include "GameEx/Components/Visuals/LayeredSugarVisual.h"

// The look of ice: a block whose skin shows the layers left ("1" for three, "3" for one), scaled
// to width and height / 120; each lost layer leaves a crack (the n-th since the reset plays
// "barrier_101_n") and a shower of ice over the board.
class IceSugarVisual : public LayeredSugarVisual {
public:
    IceSugarVisual();

protected:
    std::string skin_for(int layers) const override;
    void lost_layer() override;
};
