#pragma once
#include <memory>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/RandomGenerator.h"

// Turns a few pieces hit by a combined special into specials of the partner's kind: whenever
// "candidate_list" is set, up to "generate_number" of its pieces are chosen; while "enable" is
// on, a chosen piece whose removal starts ("generate") is replaced by a new piece of the kind
// "generate_type" ("bomb", "ten", "line"), which is lit at once.
class CombineGenerator : public GameObject {
public:
    static const HookTable& hook_table();
    CombineGenerator();

    const engine::Value& chosen() const { return t_chosen_; }
    // The class key a kind word makes; empty for any other word.
    static const char* class_of(const std::string& word);

private:
    void after_set_candidate_list(Message& message);
    void on_generate(Message& message);

    engine::Value t_chosen_ = engine::Value::table();
    std::shared_ptr<RandomGenerator> c_random_;
};
