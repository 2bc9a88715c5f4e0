#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "GameEx/Foundations/RandomGenerator.h"

// A shuffle bag over the numbers 1 to n: each pass gives every number once, in a uniformly
// random order (draw and swap).
class RandomDrawArray {
public:
    explicit RandomDrawArray(std::shared_ptr<RandomGenerator> generator = nullptr);

    void set_target(int n);
    void reset();
    // The next number of the pass; nothing once the pass is used up.
    std::optional<int> draw_next();
    // As draw_next, starting a new pass when the bag is used up; nothing for an empty bag.
    std::optional<int> draw_next_repeat();

private:
    std::shared_ptr<RandomGenerator> c_random_generator_;
    std::vector<int> t_candidates_;
    int n_candidate_number_ = 0;
    int n_top_ = 1;
};
