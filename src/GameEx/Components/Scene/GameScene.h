#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
class PhysicsWorld;
}

// The root game object of one running level: it owns the level's engine scene with its physics
// world, the board layer and the effect layer, keeps the registry of every object on the board
// and the count of counted pieces, answers the board queries, holds the level's rules and
// carries the named components through which the game play reaches its parts.
class GameScene : public GameObject {
public:
    static const HookTable& hook_table();
    // Components by fixed name and class key, in the order the scene adds them.
    static const std::vector<std::pair<const char*, const char*>>& component_table();

    GameScene();
    ~GameScene() override;

    // The tutorial settings of the level start record; nothing in the scene reads them.
    engine::Value tutorial_config;

    engine::Scene* engine_scene() const { return c_scene_.get(); }
    engine::Layer* game_layer() const { return c_game_layer_.get(); }
    engine::Layer* child_layer() const { return c_child_layer_.get(); }
    engine::PhysicsWorld* physics_world() const;
    int sugar_count() const { return n_sugar_count_; }
    bool is_registered(const GameObject* object) const;
    std::size_t registered_count() const { return t_sugars_.size(); }
    // Every object on the board, in order of arrival.
    const std::vector<engine::Ptr<GameObject>>& registered() const { return t_sugars_; }
    // {n_move_left, n_score, t_req_remain}
    const engine::Value& level_progress() const { return t_level_progress_; }
    const std::string& round_type() const { return s_round_type_; }

    // Orders the missing counted pieces from the top emitters and counts them as present.
    void refill();

protected:
    // Queries see only the playing area: x within 500 of the middle of the visible width and
    // y at most 1480.
    virtual bool is_sugar_visible(const GameObject& object) const;

private:
    static bool is_counted(const GameObject& object);
    void register_sugar(GameObject* object, bool counted);
    void unregister_sugar(GameObject* object);
    bool passes(GameObject& object, const engine::Value& query, bool check_position) const;
    void send_to_component(const char* component, const char* message, const engine::Value& param);

    void on_add_sugar(Message& m);
    void on_add_sugar_without_count(Message& m);
    void on_remove_sugar(Message& m);
    void on_query_shape(Message& m);
    void on_query_point(Message& m);
    void on_query_line(Message& m);
    void on_query_filter(Message& m);
    void on_normal_add_child(Message& m);
    void on_get_valid_color_random(Message& m);
    void on_run(Message& m);
    // A finished removal: the board is refilled to its volume.
    void on_remove_finish(Message& m);
    void on_destroy(Message& m);

    void after_set_frame_rate(Message& m);
    void after_set_gravity(Message& m);
    void after_set_iteration(Message& m);
    void after_set_level_config(Message& m);
    void after_set_has_boss(Message& m);

    engine::Ptr<engine::Scene> c_scene_;
    engine::Ptr<engine::Layer> c_game_layer_;
    engine::Ptr<engine::Layer> c_child_layer_;
    std::vector<engine::Ptr<GameObject>> t_sugars_;  // in order of arrival
    int n_sugar_count_ = 0;
    std::string s_round_type_ = "game_start";
    engine::Value t_level_progress_;
};
