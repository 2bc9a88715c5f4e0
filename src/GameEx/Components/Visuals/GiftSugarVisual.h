#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"
#include "engine/ui/LoadingBar.h"

// The gift box's look: the box, with a progress bar under it that shows the points collected as
// a percentage (full from 100 on); a hit plays the hit animation, the opening hides the bar.
class GiftSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    GiftSugarVisual();

    engine::LoadingBar* progress_bar() const { return c_bar_.get(); }
    engine::LoadingBar* progress_background() const { return c_frame_.get(); }

private:
    void after_set_radius(Message& message);
    void on_accumulate(Message& message);
    void on_start_remove(Message& message);
    void on_reset(Message& message);
    void on_highlight(Message& message) {}
    void on_nothing(Message& message) {}

    engine::Ptr<engine::LoadingBar> c_bar_, c_frame_;
};
