#pragma once
#include <optional>

#include "GameEx/Foundations/GameObject.h"

// What the hammer, the bomb and the candy share: armed by the scene's "perform" (its touch
// handler then takes every touch on the board), disarmed by "cancel", and used by an accepted
// "touch_down". A refused touch leaves the item armed. The hammer and the candy take one piece
// under the finger; in the tutorial's "fixed" mode only a piece whose "id" is in "sequence".
class ItemSkill : public GameObject {
protected:
    ItemSkill(const char* key, double select_radius, const engine::Value& filter, bool picks_one);

    // An armed skill's touch at p in scene coordinates.
    virtual void use(const engine::Vec2& p) = 0;
    // The pieces under a circle of "select_radius" around p that pass the filter.
    engine::Value select_at(const engine::Vec2& p);
    // For the hammer and the candy: the list under p, or nothing when the touch is refused.
    std::optional<engine::Value> pick_at(const engine::Vec2& p);
    // The start of every use: the item leaves its slot and the item round begins.
    void begin_use();

private:
    void on_perform(Message& message);
    void on_cancel(Message& message);
    void on_touch_down(Message& message);

    const char* s_key_;
};
