#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/StateMachine.h"
#include "engine/scene/Scene.h"

namespace engine {
class PhysicsWorld;
}

// The root game object of one running level: it owns the level's engine scene (which shows this
// object without retaining it) with its physics world, the board layer and the effect layer,
// keeps the registry of every object on the board and the count of counted pieces, answers the
// board queries, holds the level's rules and carries the named components through which the
// game play reaches its parts.
//
// A level is played in rounds: the round machine waits in "hold_section"; a link, a tapped
// special or an item opens a round, whose sections each broadcast one message and end when the
// action barrier ("start_action" / "finish_action") is back at 0. Sections that nobody holds
// chain within one call. The machine's section is the property "state".
//
//     scene->send_message(MessagePool::get_free_ex(msg::kRun, Value(), Message::N_TUNNEL));
//     scene->get(prop::kState);   // "start_section", later "hold_section", ...
class FilterProgram;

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
    int action_count() const { return n_action_count_; }
    int move_left() const { return t_level_progress_["n_move_left"].to_int(0); }
    int score() const { return t_level_progress_["n_score"].to_int(0); }
    // The current round section; empty while a section is being left.
    std::string section() const;
    // "win", "lose", "lose_bomb", "end", or empty while the level goes on; a continue clears it.
    const std::string& verdict() const { return s_verdict_; }
    // True once "game_end" has run: the level is over, whatever its verdict.
    bool ended() const { return b_ended_; }

    // Orders the missing counted pieces from the top emitters and counts them as present.
    void refill();

    // The end-of-level judgement of the moves and goals: "win", "lose" or empty.
    virtual std::string check_level_progress();
    // True when every remaining goal amount is 0 or less.
    bool is_goal_reached() const;

    static constexpr int kFindTimerTag = 999;  // action tag of the idle timer
    static constexpr int kRecheckTag = 998;    // action tag of the pending lose recheck
    static constexpr int kContinueMoves = 5;   // moves a continue gives

protected:
    // Adds the sections and transitions that differ; rows replace those of the same name.
    void add_round_rows(const std::vector<StateMachine::StateRow>& states,
                        const std::vector<StateMachine::TransitionRow>& transitions);
    // "start_action", the tunnelled broadcast, "finish_action": a section that ends at once
    // unless a component holds it.
    void held_broadcast(const Name& message, const engine::Value& param = engine::Value(""));
    void broadcast(const Name& message, const engine::Value& param = engine::Value(""));
    void send_self(const Name& message, const engine::Value& param = engine::Value());
    void force_section(const std::string& section);
    void give_verdict(const std::string& verdict, const Name& message);
    void clear_verdict();
    // Moves and goals from the level config, then the find timer.
    void start_level_progress();
    void start_find_timer();
    void stop_find_timer();
    // The goals left become this table (the level config's `reqs`).
    void set_goals(const engine::Value& reqs) { t_level_progress_.set("t_req_remain", reqs); }
    void send_to_component(const char* component, const Name& message, const engine::Value& param);

    void on_target(Message& m);

    // Queries see only the playing area: x within 500 of the middle of the visible width and
    // y at most 1480.
    virtual bool is_sugar_visible(const GameObject& object) const;

private:
    static bool is_counted(const GameObject& object);
    void register_sugar(GameObject* object, bool counted);
    void unregister_sugar(GameObject* object);
    // category and property: a query's "t_category_filter" and "t_property_filter".
    bool passes(GameObject& object, const FilterProgram& category, const FilterProgram& property,
                bool check_position) const;
    static engine::Value category_filter_of(const engine::Value& query);
    static engine::Value property_filter_of(const engine::Value& query);
    void build_round_machine();
    bool round_check();
    void schedule_recheck();
    void cancel_link();
    void recheck();
    void win_steps();
    void find_step();
    void stop_hint_check();
    void start_hint_check();
    void do_event(const char* event);

    void on_add_sugar(Message& m);
    void on_add_sugar_without_count(Message& m);
    void on_remove_sugar(Message& m);
    // Daily-task and achievement reports of a removed piece.
    void report_progress(GameObject& object);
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
    void on_start_action(Message& m);
    void on_finish_action(Message& m);
    void on_section_end(Message& m);
    void on_player_remove(Message& m);
    void on_item_remove(Message& m);
    void on_start_animation_finish(Message& m);
    void on_bonus_apply_start(Message& m);
    void on_perform_item_skill(Message& m);
    void on_cancel_item_skill(Message& m);
    void on_round_start(Message& m);
    void on_round_finish(Message& m);
    void on_touch_down(Message& m);
    void on_touch_up(Message& m);
    void on_touch_cancel(Message& m);
    void on_add_score(Message& m);
    void on_add_move(Message& m);
    void on_bonus_replace(Message& m);
    void on_trigger_bonus(Message& m);
    void on_bonus_finish(Message& m);
    void on_cake_remove(Message& m);
    void on_timing_bomb_explode(Message& m);
    void on_relive(Message& m);
    void on_relive_bomb(Message& m);
    void on_die_bomb(Message& m);
    void on_boss_dead(Message& m);
    void after_get_state(Message& m);

    void after_set_frame_rate(Message& m);
    void after_set_gravity(Message& m);
    void after_set_iteration(Message& m);
    void after_set_level_config(Message& m);
    void after_set_has_boss(Message& m);
    void change_move(int delta);

    engine::Ptr<engine::Scene> c_scene_;
    engine::Ptr<engine::Layer> c_game_layer_;
    engine::Ptr<engine::Layer> c_child_layer_;
    std::vector<engine::Ptr<GameObject>> t_sugars_;  // in order of arrival
    int n_sugar_count_ = 0;
    int n_action_count_ = 0;
    StateMachine c_state_machine_;
    std::string s_verdict_;
    bool b_ended_ = false;
    engine::Value t_last_hint_;
    bool n_check_entry_ = false;  // the hint check's scheduler entry is on
    bool n_reward_bag_offered_ = false;
    std::string s_round_type_ = "game_start";
    engine::Value t_level_progress_;
};
