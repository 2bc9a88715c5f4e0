#pragma once
#include <string>

#include "GameEx/Components/Visuals/SugarVisual.h"

// What the views of the obstacles that lose one layer per hit share: the body's skin shows the
// layers left (a piece at 0 keeps its last skin while it is removed), an effect for every lost
// layer ("layer_reduce", which comes before the lowered "layers"), and the hint, which some members
// only note. The loss count since the last "reset" picks the effect of the members that count.
class LayeredSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    // Also "width" and "height", scaling the block by the member's unit.
    static const HookTable& box_hook_table();
    int reduce_count() const { return n_reduce_count_; }

protected:
    // hint_on / hint_off: the body's hint animations on track 0; null when the hint is only noted.
    // box_unit: the size drawn at scale 1 by the members sized by "width" and "height".
    LayeredSugarVisual(const char* body_key, int body_z, const char* idle, const char* hint_on, const char* hint_off,
                       double box_unit = 0);

    // The rows every member has; with_reset adds the "reset" row that clears the loss count.
    static ListenerConfig layered_listeners(bool with_reset);
    // The body's skin for n > 0 layers.
    virtual std::string skin_for(int layers) const = 0;
    virtual void lost_layer() = 0;

    void after_set_layers(Message& message);
    // The block's scale on one axis for the member's unit.
    double box_scale() const { return scale_x(); }

    int n_reduce_count_ = 0;
    const double n_box_unit_;

private:
    void after_set_width(Message& message);
    void after_set_height(Message& message);
    void on_layer_reduce(Message& message);
    void on_reset(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);

    const char* hint_on_;
    const char* hint_off_;
    bool b_hint_noted_ = false;
};
