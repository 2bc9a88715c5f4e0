/*
 * Checks the random generator and the three pickers built on it. ProbGetter picks by weight and
 * may repeat itself, RandomDrawArray deals the numbers from 1 to its target once per pass, and
 * RandomDrawArrayWithProb deals weighted indices without giving the same one twice running. Each
 * picker takes its generator from outside, so fixed seeds make its draws repeatable and a scripted
 * generator can aim at the exact edges of a band.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "GameEx/Foundations/ProbGetter.h"
#include "GameEx/Foundations/RandomDrawArray.h"
#include "GameEx/Foundations/RandomDrawArrayWithProb.h"
#include "GameEx/Foundations/RandomGenerator.h"

using engine::Value;

namespace {
// A fixed seed keeps the checks that count outcomes from passing or failing by chance between
// runs.
std::shared_ptr<RandomGenerator> seeded(int64_t seed) {
    auto g = RandomGenerator::create();
    g->seed(seed);
    return g;
}

// Answers the fractions it was given, in turn.
class ScriptedGenerator : public RandomGenerator {
public:
    explicit ScriptedGenerator(std::vector<double> fractions) : fractions_(std::move(fractions)) {}
    // Starts over after the last fraction; the list must not be empty, or the modulo would divide
    // by zero. The using line below keeps the base class's rand with a range, which this override
    // would otherwise hide.
    double rand() override { return fractions_[next_++ % fractions_.size()]; }
    using RandomGenerator::rand;

private:
    std::vector<double> fractions_;
    std::size_t next_ = 0;
};
}  // namespace

TEST(RandomGenerator, SameSeedSameAnswers) {
    auto a = seeded(20240611), b = seeded(20240611), c = seeded(20240612);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const int64_t x = a->rand(1, 6);
        EXPECT_EQ(x, b->rand(1, 6));
        differs |= x != c->rand(1, 6);
        const double f = a->rand();
        EXPECT_EQ(f, b->rand());
        // Keeps c in step with the other two, so only its seed can make its answers differ.
        c->rand();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGenerator, WholeNumbersCoverTheRangeWithBothEnds) {
    auto g = seeded(7);
    std::set<int64_t> seen;
    for (int i = 0; i < 500; ++i) {
        const int64_t x = g->rand(0, 8);
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 8);
        seen.insert(x);
    }
    // Both ends count, so 0 to 8 is nine values.
    EXPECT_EQ(seen.size(), 9u);
}

TEST(ProbGetter, WeightsAsTextAndZeroWeights) {
    ProbGetter pick(seeded(99));
    pick.add("red", "red", 1);
    pick.add("green", "green", "1.7");
    pick.add("pink", "pink", "0");
    // The texts are read as numbers: 1 + 1.7 + 0.
    EXPECT_DOUBLE_EQ(pick.total(), 2.7);
    std::map<std::string, int> count;
    for (int i = 0; i < 27000; ++i) ++count[pick.get().as_string()];
    EXPECT_EQ(count.count("pink"), 0u);
    // About 10000 red and 17000 green are expected of 27000 draws; the tolerance leaves room for
    // chance.
    EXPECT_NEAR(static_cast<double>(count["green"]) / count["red"], 1.7, 0.1);
}

TEST(ProbGetter, BandsStartAtZeroAndCoverEveryFraction) {
    // With a total weight of 2 these land at 0, 0.5, 1 and just under 2, where a covers 0 up to 1
    // and b covers 1 up to 2. The entry of weight zero has no band, even for a draw of exactly 0.
    auto g = std::make_shared<ScriptedGenerator>(std::vector<double>{0.0, 0.25, 0.5, 0.999999999});
    ProbGetter pick(g);
    pick.add(1, "zero", 0);
    pick.add(2, "a", 1);
    pick.add(3, "b", 1);
    EXPECT_EQ(pick.get(), Value("a"));  // exactly 0: the first entry of positive weight
    EXPECT_EQ(pick.get(), Value("a"));
    EXPECT_EQ(pick.get(), Value("b"));  // 0.5 is where b's band begins
    EXPECT_EQ(pick.get(), Value("b"));
}

TEST(ProbGetter, TotalFollowsEveryChange) {
    ProbGetter pick(seeded(1));
    pick.add("a", "a", 1);
    pick.add("b", "b", 2);
    pick.add("c", "c", 3);
    pick.modify("a", 0);
    pick.modify("b", 2.5);
    pick.modify("missing", 9);
    // 0 + 2.5 + 3; modifying an unknown key adds nothing.
    EXPECT_DOUBLE_EQ(pick.total(), 5.5);
    // A weight of zero keeps the entry, though it can't be picked.
    EXPECT_TRUE(pick.has("a"));
    pick.remove("c");
    pick.remove("missing");
    EXPECT_DOUBLE_EQ(pick.total(), 2.5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(pick.get(), Value("b"));
    pick.remove("a");
    pick.remove("b");
    // With no entries left the answer is nil, not an error.
    EXPECT_TRUE(pick.get().is_nil());
    pick.add("x", "x", 1);
    pick.clear();
    EXPECT_FALSE(pick.has("x"));
    EXPECT_TRUE(pick.get().is_nil());
}

TEST(RandomDrawArray, EachPassGivesEveryNumberOnce) {
    RandomDrawArray bag(seeded(5));
    bag.set_target(5);
    std::vector<int> pass;
    for (int i = 0; i < 5; ++i) pass.push_back(bag.draw_next().value());
    // The plain draw stops at the end of a pass, while the repeating draw used below refills and
    // goes on.
    EXPECT_FALSE(bag.draw_next().has_value());
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (std::vector<int>{1, 2, 3, 4, 5}));

    std::vector<int> two_passes;
    bag.set_target(5);
    for (int i = 0; i < 10; ++i) two_passes.push_back(bag.draw_next_repeat().value());
    for (int half = 0; half < 2; ++half) {
        std::vector<int> p(two_passes.begin() + 5 * half, two_passes.begin() + 5 * half + 5);
        std::sort(p.begin(), p.end());
        EXPECT_EQ(p, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    bag.reset();
    // A reset forgets the target as well, so even the repeating draw has nothing to refill from.
    EXPECT_FALSE(bag.draw_next_repeat().has_value());
}

TEST(RandomDrawArray, SameSeedSameOrder) {
    RandomDrawArray a(seeded(42)), b(seeded(42));
    a.set_target(8);
    b.set_target(8);
    // 24 draws are three passes of 8, so the order after each refill is compared too.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(a.draw_next_repeat(), b.draw_next_repeat());
}

TEST(RandomDrawArrayWithProb, NeverTheSameIndexTwiceInARowAcrossPasses) {
    RandomDrawArrayWithProb bag(seeded(3));
    const Value weights = Value::list({1, 1, 1});
    // The second argument names an index to keep out of the first pass, as if it had just been
    // drawn, so only 1 and 3 are left of the three.
    bag.set_target(weights, 2);
    std::vector<int> first{bag.draw_next().value(), bag.draw_next().value()};
    EXPECT_FALSE(bag.draw_next().has_value());
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{1, 3}));

    // Indices start at 1, so 0 matches no first draw.
    int last = 0;
    for (int i = 0; i < 300; ++i) {
        const int next = bag.draw_next_repeat().value();
        EXPECT_NE(next, last);
        last = next;
    }
}

TEST(RandomDrawArrayWithProb, ZeroAndTextWeights) {
    RandomDrawArrayWithProb bag(seeded(11));
    // By position, indices 1 and 3 weigh nothing, once as text and once as a number, which leaves
    // 2 and 4.
    const Value weights = Value::list({"0", "2.5", 0, 1});
    bag.set_target(weights);
    std::map<int, int> count;
    for (int i = 0; i < 400; ++i) ++count[bag.draw_next_repeat().value()];
    EXPECT_EQ(count.count(1), 0u);
    EXPECT_EQ(count.count(3), 0u);
    // Two candidates that may not repeat must alternate.
    EXPECT_EQ(count[2], 200);
    EXPECT_EQ(count[4], 200);
}

TEST(RandomDrawArrayWithProb, RemovedIndexCountsAsDrawn) {
    RandomDrawArrayWithProb bag(seeded(8));
    bag.set_target(Value::list({1, 1, 1}));
    // Removing it again must not take another index out of the pass.
    bag.remove_index(1);
    bag.remove_index(1);  // not in the pass any more
    std::set<int> rest{bag.draw_next().value(), bag.draw_next().value()};
    EXPECT_EQ(rest, (std::set<int>{2, 3}));
    EXPECT_FALSE(bag.draw_next().has_value());

    // A refill that holds nothing answers nothing.
    bag.set_target(Value::list({0, 5}), 2);
    EXPECT_FALSE(bag.draw_next_repeat().has_value());
}
