#pragma once
#include "GameEx/Components/Selectors/Selector.h"

// Lists the visible pieces of one colour that a lightning bolt may take: tagged normal, random or
// timing_bomb, in state "normal", with "color" equal to "select_color" at the time of the question.
class ColorSelector : public Selector {
public:
    ColorSelector();

protected:
    engine::Value select(const Request& request) override;
};
