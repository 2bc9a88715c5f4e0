#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "engine/actions/Action.h"

// Places the pre-game items the player brought, once, in the scene's start-skill section: a
// lightning piece, a bomb piece and two extra moves, in that order, each shown flying from the
// middle of the screen and landing 0.8 s into its 0.9 s step. The targets of the pieces are
// chosen and locked before the first flight; the section is held until the last step has run.
class GameStartSkill : public GameObject {
public:
    static constexpr double kLandTime = 0.8;
    static constexpr double kStepTime = 0.9;
    GameStartSkill();

private:
    void on_start(Message& message);
    // Opens the item offer when the level's failures call for one; false when none opens.
    bool offer_item();
    // The items' steps, then the end of the section.
    void place_items();
    // A step for a piece kind, or nothing when no piece qualifies.
    engine::Ptr<engine::FiniteTimeAction> change_step(const std::string& kind);
    engine::Ptr<engine::FiniteTimeAction> move_step();
    // The shown flight of a sprite to a place, then the landing.
    void fly(const std::string& sprite_key, const engine::Vec2& destination, std::function<void()> land);
};
