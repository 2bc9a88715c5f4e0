/*
 * Runs each assigned list as a task of its own with its own timer. The timer's ticks first launch
 * one bolt each, then wait until the landing callbacks have counted as many landings as there are
 * pieces, and then hand over to a delayed finale that removes the pieces and reports to the scene
 * and the owner. The task is shared by the timer, the callbacks and the task list, so its counters
 * outlive any single one of them.
 */
#include "GameEx/Components/Removers/LightningRemover.h"

#include <algorithm>

#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Removers/RemoverProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kBoltZOrder = 11;
constexpr double kBoltSpeed = 350;
constexpr double kBoltLife = 0.6;
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

LightningRemover::LightningRemover() {
    register_listeners_with_config({{msg::kAssignRemoveTask, {handler_of<&LightningRemover::on_assign>(), nullptr}}});
    register_properties_with_config({{prop::kRemoveInterval, 0.1}, {prop::kHomingSpeed, 40}});
}

// The timers capture this object by plain pointer, so they must go with it. Landing callbacks
// capture only the task and the bolt, so a bolt still in flight may land later.
LightningRemover::~LightningRemover() { scheduler().unschedule_all_for(this); }

void LightningRemover::on_assign(Message& message) {
    auto task = std::make_shared<Task>();
    // The counter makes the key unique per task, so that tasks running at the same time keep
    // separate timers.
    task->s_key = "lightning_task_" + std::to_string(++n_next_task_);
    task->t_list = message.x_param.is_table() ? message.x_param : engine::Value::table();
    for (const engine::Value& item : task->t_list.as_table().sequence())
        SceneMail::send(item.as<GameObject>(), msg::kLock, engine::Value(), Message::N_DIRECT, this);
    t_tasks_.push_back(task);
    scheduler().schedule(this, task->s_key, [this, task](double) { tick(task); },
                         get(prop::kRemoveInterval).to_number(0.1));
}

void LightningRemover::tick(const std::shared_ptr<Task>& task) {
    const auto pieces = task->t_list.as_table().sequence();
    // Every landing follows a launch, so this cannot hold while pieces are still to be launched.
    // An empty list meets it at the first tick, 0 against 0, and still gets its finale and finish
    // messages.
    if (task->n_landed == pieces.size()) {
        scheduler().unschedule(this, task->s_key);
        scheduler().schedule(this, task->s_key + "_finale", [this, task](double) { finale(task); }, 0, 0,
                             kFinaleDelay);
        return;
    }
    // Three pieces take three ticks to launch; ticks after that do nothing until the last bolt is
    // down.
    if (task->n_launched < pieces.size()) launch(task, pieces[task->n_launched++].as<GameObject>());
}

void LightningRemover::launch(const std::shared_ptr<Task>& task, GameObject* piece) {
    auto bolt = engine::ptr_cast<engine::ParticleSystemNode>(
        level().resources().get_resource_by_key("lightning_flying_particle"));
    ERROR_ASSERT(bolt.get() != nullptr, "[LightningRemover][launch] : lightning_flying_particle is not a particle system");
    // Duration and speed are set at every launch, because the landing below leaves both at 0 and
    // the node may come from a pool.
    bolt->set_duration(-1);
    bolt->set_position(owner() ? owner()->world_position() : engine::Vec2());
    bolt->set_local_z_order(kBoltZOrder);
    bolt->set_auto_remove_on_finish(true);
    bolt->set_speed(kBoltSpeed);
    bolt->set_life(kBoltLife);
    // The bolt must be in the scene, at its start position, before the flight begins to steer it.
    SceneMail::send(game_scene(), msg::kNormalAddChild, bolt, Message::N_DIRECT, this);
    engine::ParticleSystemNode* flying = bolt.get();
    // The homing speed is a distance per flight tick, not per second: 40 every 0.016 s makes 2500
    // a second. The plain pointer to the bolt is good in the callback because the flight owns the
    // bolt while it lands.
    HomingFlight::to_piece(flying, piece, get(prop::kHomingSpeed).to_number(40), [task, flying](GameObject* landed_on) {
        flying->set_duration(0);
        flying->set_speed(0);
        // Counted even when the piece has left the board; otherwise the finale would never come.
        ++task->n_landed;
        if (landed_on) SceneMail::send(landed_on, msg::kSelect, "", Message::N_TUNNEL);
    });
}

void LightningRemover::finale(const std::shared_ptr<Task>& task) {
    const engine::Value list = task->t_list;
    for (const engine::Value& item : list.as_table().sequence()) {
        auto* piece = item.as<GameObject>();
        // A piece that another removal took off meanwhile is not removed twice.
        if (!piece || !piece->parent()) continue;
        SceneMail::send(piece, msg::kStartRemove, "", Message::N_TUNNEL, this);
        SceneMail::send(owner(), msg::kSugarRemove, item, Message::N_DIRECT, this);
    }
    SceneMail::send(game_scene(), msg::kLightningRemoveFinish, "", Message::N_TUNNEL, this);
    // The owner gets the whole list, including pieces skipped above.
    SceneMail::send(owner(), msg::kFinishRemove, list, Message::N_DIRECT, this);
    t_tasks_.erase(std::remove(t_tasks_.begin(), t_tasks_.end(), task), t_tasks_.end());
}
