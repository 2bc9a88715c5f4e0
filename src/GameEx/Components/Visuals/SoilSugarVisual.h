#pragma once
#include "GameEx/Components/Visuals/LayeredSugarVisual.h"

// The look of soil: a block whose skin shows the layers left ("3", "2", "1"), scaled to width and
// height / 130; the first lost layer since the reset throws up yellow earth, every later one blue.
class SoilSugarVisual : public LayeredSugarVisual {
public:
    SoilSugarVisual();

protected:
    std::string skin_for(int layers) const override;
    void lost_layer() override;
};
