#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the panda: an idle loop, the hint, and a removal particle sized by "radius" / 64.
// The body itself is never scaled.
class PandaSugarVisual : public SugarVisual {
public:
    PandaSugarVisual();

private:
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
};
