/*
 * Draws one value with a chance in proportion to its weight. Changes to the entries sum total_
 * anew, and get() scales a random fraction by it and walks the bands. Keys may repeat: modify()
 * and remove() then act on the first match only.
 */
#include "GameEx/Foundations/ProbGetter.h"

#include <algorithm>
#include <cmath>

ProbGetter::ProbGetter(std::shared_ptr<RandomGenerator> generator)
    : randomGenerator_(generator ? std::move(generator) : RandomGenerator::create()) {}

double ProbGetter::weight_of(const engine::Value& weight) {
    if (!weight.is_numeric()) return 0;
    const double w = weight.to_number();
    // Infinity and NaN count as 0 too, since one such weight would spoil the total for every
    // entry.
    return std::isfinite(w) && w > 0 ? w : 0;
}

ProbGetter::Entry* ProbGetter::find(const engine::Value& key) {
    auto it = std::find_if(holder_.begin(), holder_.end(), [&](const Entry& e) { return e.key == key; });
    return it == holder_.end() ? nullptr : &*it;
}

// Summed in walk order, so the last band ends exactly at the total.
void ProbGetter::sum() {
    total_ = 0;
    for (const Entry& e : holder_) total_ += e.prob;
}

void ProbGetter::add(const engine::Value& key, const engine::Value& value, const engine::Value& weight) {
    holder_.push_back({key, value, weight_of(weight)});
    sum();
}

void ProbGetter::modify(const engine::Value& key, const engine::Value& weight) {
    if (Entry* e = find(key)) {
        e->prob = weight_of(weight);
        sum();
    }
}

void ProbGetter::remove(const engine::Value& key) {
    auto it = std::find_if(holder_.begin(), holder_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == holder_.end()) return;
    holder_.erase(it);
    sum();
}

bool ProbGetter::has(const engine::Value& key) const {
    return std::any_of(holder_.begin(), holder_.end(), [&](const Entry& e) { return e.key == key; });
}

void ProbGetter::clear() {
    holder_.clear();
    total_ = 0;
}

engine::Value ProbGetter::get() {
    if (total_ <= 0) return engine::Value();
    // With weights 1, 0 and 3 the total is 4: a fraction of 0.2 gives 0.8 and picks the first
    // entry, while 0.25 gives exactly 1, which is not below 1, and picks the third.
    const double r = randomGenerator_->rand() * total_;
    double after = 0;
    const Entry* last = nullptr;
    for (const Entry& e : holder_) {
        if (e.prob <= 0) continue;
        after += e.prob;
        if (r < after) return e.value;
        // A total above 0 needs a positive weight, so this is set whenever the loop runs out.
        last = &e;
    }
    // r * total rounded up to the total itself: the top of the last band.
    return last->value;
}
