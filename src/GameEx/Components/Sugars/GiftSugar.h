#pragma once
#include <vector>

#include "GameEx/Components/Sugars/CountingSugar.h"
#include "GameEx/Foundations/ObjectHandle.h"

// The gift box of the weekly boards: hits add points instead of taking layers. At a gift check
// ("open") a box of 100 points or more that finds ordinary pieces to take opens: flights from the
// box replace up to "bomb_number" of them by bombs, then "cross_number" by crosses and
// "add_move_number" by add-move pieces, and the box leaves after the last landing. A box that
// finds no piece to take stays closed and keeps its points for a later check.
class GiftSugar : public CountingSugar {
public:
    static constexpr double kOpenAt = 100;
    GiftSugar();

    double points() const { return n_accumulator_; }

private:
    void take_hit(double weight) override;
    void on_open(Message& message);
    void on_opening(Message& message);
    void on_gift_finish_remove(Message& message);
    void on_gift_reset(Message& message);
    engine::Value targets();
    void land(GameObject* target, const std::string& type);

    double n_accumulator_ = 0;
    // The pieces found by the check that opened the box, taken by its opening.
    engine::Value t_targets_;
};
