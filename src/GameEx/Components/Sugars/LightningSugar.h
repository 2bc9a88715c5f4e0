#pragma once
#include "GameEx/Components/Sugars/SpecialSugar.h"

// The strongest special, left by a link of eight or more with that link's colour as its
// "select_color". In colour mode it sends a homing bolt to every visible piece of its colour and
// removes them together; linked with a second lightning it switches to total mode and, after a
// longer wind-up, removes everything on the visible board that can be hit. The mode decides which
// of the two selectors and removers it holds is filed as "selector" and "remover".
class LightningSugar : public SpecialSugar {
public:
    static const HookTable& hook_table();
    LightningSugar();

    bool total_mode() const { return b_total_; }

private:
    void set_mode(bool total);
    engine::Value select_area(const engine::Vec2& p, bool lock) override;
    void take_area();

    void after_set_select_color(Message& message);
    void on_lightning_ignite(Message& message);
    void on_lightning_start_remove(Message& message);
    void on_lightning_remove_started(Message& message);
    void on_lightning_finish_remove(Message& message);
    void on_lightning_combine(Message& message);
    void on_lightning_destroy(Message& message);
    void on_special_triggered(Message& message);
    void on_special_link_triggered(Message& message);

    engine::Ptr<GameObject> c_color_selector_, c_total_selector_, c_color_remover_, c_total_remover_;
    bool b_total_ = false;
};
