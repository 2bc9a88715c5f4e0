/*
 * Turns a long enough list into a timed task that advances every frame and sends one piece after
 * another on its way. A task ends through finish_task(), either when its list runs out or early
 * when the remover is disassembled or destroyed. That one exit keeps the start and finish messages
 * to the scene paired, and several tasks may run side by side.
 */
#include "GameEx/Components/Removers/NormalRemover.h"

#include <algorithm>

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Removers/RemoverProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/scene/Director.h"

namespace {
// Frame times add up with rounding; a step due within this much is due.
constexpr double kEps = 1e-9;
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

NormalRemover::NormalRemover() {
    register_listeners_with_config({{msg::kAssignRemoveTask, {handler_of<&NormalRemover::on_assign>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&NormalRemover::on_finish_all>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&NormalRemover::on_finish_all>(), nullptr}},
                                    {msg::kAssemble, {}}});
    register_properties_with_config({{prop::kRemoveInterval, 0.12}, {prop::kRemoveTriggerThreshold, 3}});
}

NormalRemover::~NormalRemover() { scheduler().unschedule_all_for(this); }

double NormalRemover::caculate_threshold(int i, double interval) {
    if (i < 4) return interval;
    // With interval 0.12, pieces 1 to 3 wait 0.12 s each, piece 4 waits 0.096 and piece 5 waits
    // 0.084. Piece 10 would come to 0.024 and is held at kMinStep; from piece 12 on the formula
    // gives 0 or less, so the floor is essential.
    return std::max(kMinStep, interval * (1 - (i - 2) / 10.0));
}

void NormalRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    if (list.len() < get(prop::kRemoveTriggerThreshold).to_number(3)) {
        // Too short a link starts no task and sends the scene nothing.
        for (const engine::Value& v : list.as_table().sequence()) SceneMail::send(v.as<GameObject>(), msg::kUnselect);
        return;
    }
    TRIGGER_EVENT(evt::kRemoveStart);
    perform_task(list);
}

void NormalRemover::perform_task(const engine::Value& list) {
    auto task = std::make_shared<Task>();
    task->s_key = "normal_remove_task_" + std::to_string(++n_next_task_);
    task->t_list = list;
    t_tasks_.push_back(task);
    scheduler().schedule(this, task->s_key, [this, task](double dt) { advance(task, dt); }, 0);
    SceneMail::send(game_scene(), msg::kLinkRemoveStart, list, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, list, Message::N_TUNNEL, this);
    SceneMail::event(evt::kLinkRemove);
}

void NormalRemover::advance(const std::shared_ptr<Task>& task, double dt) {
    // The messages sent below may lead to the last reference to this remover being dropped.
    engine::Ptr<GameObject> keep(this);
    task->n_time += dt;
    const double interval = get(prop::kRemoveInterval).to_number(0.12);
    // A long frame may owe several steps. With interval 0.12 and a frame of 0.3 s, pieces 1 and 2
    // go at once and 0.06 s is carried over, so the pace doesn't depend on the frame rate.
    while (task->n_time + kEps >= caculate_threshold(task->n_step, interval)) {
        const engine::Value piece = task->t_list[task->n_step];
        // One step past the end: a link of three is finished after a fourth wait, at 0.12 * 3 +
        // 0.096 = 0.456 s.
        if (piece.is_nil()) {
            finish_task(task);
            return;
        }
        SceneMail::send(piece.as<GameObject>(), msg::kStartRemove, "", Message::N_TUNNEL, this);
        task->n_time -= caculate_threshold(task->n_step, interval);
        ++task->n_step;
    }
}

void NormalRemover::finish_task(const std::shared_ptr<Task>& task) {
    auto it = std::find(t_tasks_.begin(), t_tasks_.end(), task);
    // The task leaves the list before any message goes out, so a second call for it, even from
    // within those messages, returns here and the finish messages go out once.
    if (it == t_tasks_.end()) return;
    t_tasks_.erase(it);
    // A copy of its own, since the last message still needs the list after the task has let go of
    // it.
    const engine::Value list = task->t_list;
    SceneMail::send(game_scene(), msg::kRemoveFinish, list, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kLinkRemoveFinish, list, Message::N_TUNNEL, this);
    task->t_list = engine::Value();
    scheduler().unschedule(this, task->s_key);
    SceneMail::send(game_scene(), msg::kFinishAction, list, Message::N_TUNNEL, this);
}

void NormalRemover::on_finish_all(Message&) {
    // Walks a copy, because finish_task() erases from t_tasks_. Pieces whose turn had not come get
    // no removal message.
    const auto tasks = t_tasks_;
    for (const auto& task : tasks) finish_task(task);
}
