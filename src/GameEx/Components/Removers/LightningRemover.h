#pragma once
#include <memory>
#include <vector>

#include "GameEx/Foundations/GameObject.h"

// Removes one colour of the board bolt by bolt: every listed piece is locked at once, one homing
// bolt leaves the owner every "remove_interval" toward the next piece and selects it on landing,
// and 0.2 s after every bolt has landed all pieces go together. Several removals may run at once.
class LightningRemover : public GameObject {
public:
    static constexpr double kFinaleDelay = 0.2;
    LightningRemover();
    ~LightningRemover() override;

    std::size_t running_tasks() const { return t_tasks_.size(); }

private:
    struct Task {
        std::string s_key;
        engine::Value t_list;  // holds its pieces until the finale
        std::size_t n_launched = 0;
        std::size_t n_landed = 0;
    };

    void on_assign(Message& message);
    void tick(const std::shared_ptr<Task>& task);
    void launch(const std::shared_ptr<Task>& task, GameObject* piece);
    void finale(const std::shared_ptr<Task>& task);

    std::vector<std::shared_ptr<Task>> t_tasks_;
    unsigned n_next_task_ = 0;
};
