#pragma once
#include <memory>
#include <optional>

#include "GameEx/Foundations/ProbGetter.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "engine/base/Value.h"

// A weighted bag over the positions of a weight list: each pass gives every position of
// positive weight once, by weight among those left, and never the position drawn last (nor,
// for the first pass, the one named at set_target), so no position comes twice in a row.
class RandomDrawArrayWithProb {
public:
    explicit RandomDrawArrayWithProb(std::shared_ptr<RandomGenerator> generator = nullptr);

    // weights: a list (the caller's own table, read at every refill); positions from 1 up to
    // the first gap count. Whatever an earlier pass still held is dropped.
    void set_target(const engine::Value& weights, std::optional<int> last_index = std::nullopt);
    std::optional<int> draw_next();
    // As draw_next, refilling when the pass is used up; nothing when a refill holds nothing.
    std::optional<int> draw_next_repeat();
    // Takes an index of the current pass out as if it had been drawn.
    void remove_index(int index);
    void set_last_index(std::optional<int> index) { n_last_index_ = index; }

private:
    void fill();

    ProbGetter c_prob_getter_;
    engine::Value t_candidates_;
    int n_candidate_number_ = 0;
    int n_top_ = 1;
    std::optional<int> n_last_index_;
};
