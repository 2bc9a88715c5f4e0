#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"
#include "engine/ui/LoadingBar.h"

// The gift box's look: the box, with a progress bar under it that shows the points collected as
// a percentage (full from 100 on); a hit plays the hit animation, the opening hides the bar.
class GiftSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    GiftSugarVisual();
    ~GiftSugarVisual() override;

    engine::LoadingBar* progress_bar() const { return c_bar_.get(); }
    engine::Node* progress_background() const { return c_frame_.get(); }

private:
    void after_set_radius(Message& message);
    void on_accumulate(Message& message);
    void on_start_remove(Message& message);
    void on_reset(Message& message);

    void run_bar(double dt);

    engine::Ptr<engine::LoadingBar> c_bar_;  // its picture is the sprite key "conch_progress_bar"
    engine::Ptr<engine::Node> c_frame_;      // the sprite key "conch_progress_frame"
    // The bar's run to the latest total: from, to, and the time it has run.
    double n_from_ = 0, n_to_ = 0, n_elapsed_ = 0;
};
