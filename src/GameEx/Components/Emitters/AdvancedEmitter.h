#pragma once
#include <vector>

#include "GameEx/Components/Emitters/Emitter.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ProbGetter.h"

// The scripted refill of a level with a span: a list of phases, each lasting some player or item
// rounds, that weighs normal against special pieces, the colours and the kinds of special, and
// caps the specials of a round by how many pieces the round removed. Its pieces go out through
// the nozzles the map places.
class AdvancedEmitter : public Emitter {
public:
    static const HookTable& hook_table();
    AdvancedEmitter();

    // 1-based; beyond the span's end once a finite last phase has passed.
    int phase_index() const { return n_phase_; }
    int special_limit() const { return n_special_limit_; }

protected:
    void emit() override;

private:
    void on_assign(Message& message);
    void on_round_start(Message& message);
    void on_draw_color(Message& message);
    void after_set_span(Message& message);
    void go_to_next_phase(const engine::Value& span);
    void phase_advance();
    void change_drop_limit();
    engine::Value phase() const;
    GameObject* make_piece();
    const std::vector<ObjectHandle<GameObject>>& nozzles();

    ProbGetter c_kind_pick_, c_color_pick_, c_special_pick_;
    int n_phase_ = 1;
    int n_phase_rounds_ = 0;
    int n_round_tasks_ = 0;
    int n_round_specials_ = 0;
    int n_special_limit_ = 0;
    bool b_specials_allowed_ = false;
    bool b_nozzles_found_ = false;
    std::vector<ObjectHandle<GameObject>> t_nozzles_;
};
