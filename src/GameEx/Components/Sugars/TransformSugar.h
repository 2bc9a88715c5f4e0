#pragma once
#include <string>
#include <vector>

#include "GameEx/Components/Sugars/BaseSugar.h"
#include "GameEx/Foundations/RandomDrawArrayWithProb.h"

// A coloured piece that changes its colour once in every transform section: to the next entry of
// its "color_seq" (type "sequence"), or to a colour drawn by weight that never repeats the one
// before (type "random"). Besides "normal" and its colour it carries "transform" and
// "transform_" followed by its colour, so that levels can ask for transform pieces by colour.
class TransformSugar : public BaseSugar {
public:
    static const HookTable& hook_table();
    TransformSugar();

private:
    void before_set_color(Message& message);
    void on_transform_enter(Message& message);
    void on_transform(Message& message);
    void on_finish_transform(Message& message);

    RandomDrawArrayWithProb c_color_bag_;
    std::vector<std::string> t_sequence_;
    std::size_t n_sequence_position_ = 0;
};
