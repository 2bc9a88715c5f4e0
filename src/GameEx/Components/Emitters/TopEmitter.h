#pragma once
#include "GameEx/Components/Emitters/Emitter.h"
#include "GameEx/Foundations/ProbGetter.h"

// Drops one normal piece of a weighted colour per tick from its own place while it has tasks;
// the board's refill feeds it through the top emitter manager.
class TopEmitter : public Emitter {
public:
    static const HookTable& hook_table();
    TopEmitter();

protected:
    void emit() override;

private:
    void on_draw_color(Message& message);
    void after_set_prob_red(Message& m) { change_prob("red", m); }
    void after_set_prob_green(Message& m) { change_prob("green", m); }
    void after_set_prob_yellow(Message& m) { change_prob("yellow", m); }
    void after_set_prob_pink(Message& m) { change_prob("pink", m); }
    void after_set_prob_blue(Message& m) { change_prob("blue", m); }
    void after_set_prob_white(Message& m) { change_prob("white", m); }
    void change_prob(const char* color, Message& message);

    ProbGetter c_color_getter_;
};
