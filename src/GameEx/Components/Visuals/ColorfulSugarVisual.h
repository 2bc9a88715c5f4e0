#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"

// The look of the colourful piece: a rainbow candy at rest whatever its "color" holds, and the
// face of the link's colour while it is part of a link.
class ColorfulSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    ColorfulSugarVisual();

private:
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_reset(Message& message);
};
