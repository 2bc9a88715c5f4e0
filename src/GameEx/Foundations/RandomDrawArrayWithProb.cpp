/*
 * Draws list positions by weight without putting them back: fill loads the getter with the
 * positions allowed in this pass, then draw_next and remove_index take them out while n_top_
 * counts them off.
 */
#include "GameEx/Foundations/RandomDrawArrayWithProb.h"

RandomDrawArrayWithProb::RandomDrawArrayWithProb(std::shared_ptr<RandomGenerator> generator)
    : c_prob_getter_(std::move(generator)) {}

void RandomDrawArrayWithProb::set_target(const engine::Value& weights, std::optional<int> last_index) {
    t_candidates_ = weights.is_table() ? weights : engine::Value::table();
    n_last_index_ = last_index;
    fill();
}

void RandomDrawArrayWithProb::fill() {
    c_prob_getter_.clear();
    n_top_ = 1;
    n_candidate_number_ = 0;
    const int64_t n = t_candidates_.len();
    for (int64_t i = 1; i <= n; ++i) {
        const engine::Value index(i);
        const engine::Value weight = t_candidates_.get(index);
        // The last index sits out the whole new pass: weights {3, 0, 5} with last index 3 add
        // position 1 alone.
        if (ProbGetter::weight_of(weight) <= 0 || (n_last_index_ && *n_last_index_ == i)) continue;
        c_prob_getter_.add(index, index, weight);
        ++n_candidate_number_;
    }
}

std::optional<int> RandomDrawArrayWithProb::draw_next() {
    if (n_top_ > n_candidate_number_) return std::nullopt;
    const engine::Value drawn = c_prob_getter_.get();
    if (drawn.is_nil()) return std::nullopt;
    c_prob_getter_.remove(drawn);
    ++n_top_;
    n_last_index_ = drawn.to_int();
    return n_last_index_;
}

std::optional<int> RandomDrawArrayWithProb::draw_next_repeat() {
    if (n_top_ > n_candidate_number_) fill();
    return draw_next();
}

void RandomDrawArrayWithProb::remove_index(int index) {
    const engine::Value key(index);
    // A position already gone must not advance n_top_ again, or the pass would end with positions
    // still undrawn.
    if (!c_prob_getter_.has(key)) return;
    c_prob_getter_.remove(key);
    ++n_top_;
}
