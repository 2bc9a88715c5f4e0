/*
 * Draws by a partial shuffle: slots before n_top_ hold the numbers already drawn in this pass, and
 * slots from n_top_ on hold those still in the bag.
 */
#include "GameEx/Foundations/RandomDrawArray.h"

#include <utility>

RandomDrawArray::RandomDrawArray(std::shared_ptr<RandomGenerator> generator)
    : c_random_generator_(generator ? std::move(generator) : RandomGenerator::create()) {}

void RandomDrawArray::set_target(int n) {
    n_candidate_number_ = n > 0 ? n : 0;
    t_candidates_.resize(n_candidate_number_);
    for (int i = 0; i < n_candidate_number_; ++i) t_candidates_[i] = i + 1;
    n_top_ = 1;
}

void RandomDrawArray::reset() { set_target(0); }

std::optional<int> RandomDrawArray::draw_next() {
    if (n_top_ > n_candidate_number_) return std::nullopt;
    const auto p = static_cast<int>(c_random_generator_->rand(n_top_, n_candidate_number_));
    // With n = 5 and n_top_ = 2, p is 2 to 5; the swap parks the pick in slot 2, out of reach of
    // later draws.
    std::swap(t_candidates_[p - 1], t_candidates_[n_top_ - 1]);
    return t_candidates_[n_top_++ - 1];
}

std::optional<int> RandomDrawArray::draw_next_repeat() {
    // Rewinding is enough, since the slots still hold 1 to n in some order.
    if (n_top_ > n_candidate_number_) n_top_ = 1;
    return draw_next();
}
