#pragma once
#include <memory>
#include <vector>

#include "GameEx/Foundations/RandomGenerator.h"
#include "engine/base/Value.h"

// A weighted pick among keyed entries. Each entry of positive weight covers the band
// [sum before it, sum after it) / total, walked in the order the entries were added, so every
// fraction in [0, 1) picks an entry and 0 picks the first of positive weight.
class ProbGetter {
public:
    // Without a generator the pick makes its own, unseeded.
    explicit ProbGetter(std::shared_ptr<RandomGenerator> generator = nullptr);

    // Weights may be numbers or numeric text (see weight_of).
    void add(const engine::Value& key, const engine::Value& value, const engine::Value& weight);
    void modify(const engine::Value& key, const engine::Value& weight);
    void remove(const engine::Value& key);
    bool has(const engine::Value& key) const;
    void clear();
    // The value of a drawn entry; nil when the total is 0.
    engine::Value get();
    double total() const { return total_; }
    // What a weight counts as: its number, or 0 when it is not numeric or not positive.
    static double weight_of(const engine::Value& weight);

private:
    struct Entry {
        engine::Value key, value;
        double prob;
    };
    Entry* find(const engine::Value& key);
    void sum();

    std::vector<Entry> holder_;
    std::shared_ptr<RandomGenerator> randomGenerator_;
    double total_ = 0;
};
