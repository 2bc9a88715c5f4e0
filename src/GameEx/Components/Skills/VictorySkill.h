#pragma once
#include <memory>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/RandomGenerator.h"

// The end-of-level bonus of a won level: the specials and mystery pieces still on the board go
// off once; then, in rounds of at most "per_time_number", each move left turns a plain piece into
// a bomb, cross or line piece (one move off the display and 2000 points each, through the scene's
// "bonus_replace") and the new specials go off one by one. Every wait is held on the scene's
// action barrier, so each bonus round lasts until its last blast is over. Three replacement
// rounds in a row that find no piece end the bonus, the moves still left forfeited.
class VictorySkill : public GameObject {
public:
    static constexpr double kFirstWait = 2.0, kNextWait = 0.4, kReplaceGap = 0.3, kIgniteMargin = 0.6;
    static constexpr int kEmptyRoundsToEnd = 3;
    static const char* const kSpecialKinds[3];
    VictorySkill();

    int task_count() const { return n_task_; }

private:
    struct Round {
        std::vector<engine::Ptr<GameObject>> t_made;
    };
    void on_perform(Message& message);
    void on_round_finish(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);

    engine::Value remaining_specials();
    engine::Value replaceable();
    bool has_work();
    void step();
    void set_off_specials();
    void replacement_round();
    void take_round();
    void replace(GameObject* piece, const std::shared_ptr<Round>& round);

    int n_task_ = 0;
    bool b_specials_done_ = false;
    bool b_first_round_ = true;
    int n_empty_rounds_ = 0;
    // Draws only the order of each round's replacements, apart from the level's draws.
    RandomGenerator c_drawer_;
};
