#pragma once
#include "GameEx/Components/Visuals/SugarVisual.h"
#include "engine/scene/Sprite.h"

// The one look of the four specials: the body in the skin of the kind (the lightning's in its
// target colour), the line's direction arrow, the creation flash, the lit fuse, and each kind's
// blast: beams along the strips of a cross or line, the bomb's explosion, the sparks that ride on
// a lightning while its bolts fly and the burst of two linked lightnings, with a screen shake. It
// holds the lightning's total mode ("total"), which the piece reads back.
class SpecialSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    SpecialSugarVisual();

    engine::Sprite* arrow() const { return c_arrow_.get(); }

private:
    std::string type();
    bool flag(const char* property);
    double number(const char* property);
    void add_beam(const engine::Vec2& at, double rotation, bool additive);
    void add_lasting(const char* key, const char* name);
    // A pooled one-shot particle system turned by the rotation, handed to the scene.
    void add_turned_particle(const char* key, double rotation);
    void remove_child_named(const char* name);
    static void shake(int level);

    void after_set_color(Message& message);
    void after_set_type(Message& message);
    void after_set_select_color(Message& message);
    void after_set_line_angle(Message& message);
    void on_selected(Message& message);
    void on_unselected(Message& message);
    void on_remove_started(Message& message);
    void on_remove_finished(Message& message);
    void on_highlight_on(Message& message);
    void on_highlight_off(Message& message);
    void on_enter(Message& message);
    void on_ignited(Message& message);
    void on_reset(Message& message);
    void on_special_destroy(Message& message);

    engine::Ptr<engine::Sprite> c_arrow_;
    engine::Ptr<engine::SkeletonNode> c_total_burst_;
};
