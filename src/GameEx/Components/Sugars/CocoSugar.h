#pragma once
#include "GameEx/Components/Sugars/CountingSugar.h"

// The coconut: a large static round obstacle of ten layers that every hit costs its weight in
// layers (never below 0). Its visual crumbles one layer at a time, holding the round, and ends
// the removal once the last crumble has played.
class CocoSugar : public CountingSugar {
public:
    CocoSugar();

private:
    void take_hit(double weight) override;
    void on_coco_finish_remove(Message& message);
    void on_coco_reset(Message& message);
    void on_nothing(Message& message) {}
};
