#pragma once
#include "GameEx/Components/Visuals/LayeredSugarVisual.h"

// The look of ice: a block whose skin shows the layers left ("1" for three, "3" for one), scaled
// to width and height / 120; each lost layer leaves a crack (the n-th since the reset plays
// "barrier_101_n") and a shower of ice over the board.
class IceSugarVisual : public LayeredSugarVisual {
public:
    static const HookTable& hook_table();
    IceSugarVisual();

protected:
    std::string skin_for(int layers) const override;
    void lost_layer() override;

private:
    void after_set_width(Message& message) { scale_x_by(message, kUnit); }
    void after_set_height(Message& message) { scale_y_by(message, kUnit); }
    static constexpr double kUnit = 120;
};
