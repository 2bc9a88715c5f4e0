#pragma once
#include <memory>
#include <vector>

#include "GameEx/Foundations/GameObject.h"

// Removes a colour link piece by piece, first linked first, at an accelerating pace, and drives
// the scene through the player's removal: "link_remove_start" and the action barrier at the
// start, "remove_finish", "link_remove_finish" and the barrier's close one step after the last
// piece. A link shorter than "remove_trigger_threshold" is only unselected.
class NormalRemover : public GameObject {
public:
    static constexpr double kMinStep = 0.033;
    NormalRemover();
    ~NormalRemover() override;

    // The time piece i (1-based) waits after the one before it.
    static double caculate_threshold(int i, double interval);
    std::size_t running_tasks() const { return t_tasks_.size(); }

private:
    struct Task {
        std::string s_key;
        engine::Value t_list;
        int n_step = 1;
        double n_time = 0;
    };
    void on_assign(Message& message);
    void on_finish_all(Message& message);
    void perform_task(const engine::Value& list);
    void advance(const std::shared_ptr<Task>& task, double dt);
    void finish_task(const std::shared_ptr<Task>& task);

    std::vector<std::shared_ptr<Task>> t_tasks_;
    unsigned n_next_task_ = 0;
};
