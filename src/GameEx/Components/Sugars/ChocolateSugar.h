#pragma once
#include "GameEx/Components/Sugars/RimmedSugar.h"

// A static round obstacle that grows: broken like the ice (one layer unless the map gives more),
// and, asked to "affect" by its manager after a round that removed no chocolate, it eats one
// ordinary piece within "affect_radius" and a new chocolate takes that piece's place.
class ChocolateSugar : public RimmedSugar {
public:
    ChocolateSugar();

protected:
    engine::Value rim_area() override;

private:
    // Asks the selector around this piece with that filter and radius.
    engine::Value area(const engine::Value& filter, const engine::Value& radius);
    void on_affect(Message& message);
    void on_finish_remove(Message& message);
    void on_reset(Message& message);
};
