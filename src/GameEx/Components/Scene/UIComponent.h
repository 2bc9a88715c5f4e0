#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/StateMachine.h"
#include "UI/Layer/GameBackgroundLayer.h"

// The game scene's component "ui_component": it builds the level's picture (background, the
// board clipped into its frame, the HUD), turns scene messages into HUD calls and HUD callbacks
// into scene messages, and runs the end of the level on screen: a verdict waits until every goal
// flight has landed, then a small state machine opens the win animation, the bonus, the
// continue offers and the result after fixed delays.
//
//   scene->add_component(level().factory().get("UIComponent"), "ui_component");
//   ui->hud()->score();     // the score the result is handed over with
class UIComponent : public GameObject {
public:
    static constexpr double kLandingHold = 0.2;
    static constexpr double kWinToBonus = 0.5;
    static constexpr double kOfferDelay = 1.5;
    static constexpr double kWinScreenAfterBonus = 1.5;
    static constexpr double kCaptureDelay = 0.016;
    static constexpr double kCaptureHeight = 1500;
    static constexpr const char* kCaptureFile = "board.jpg";

    UIComponent();
    ~UIComponent() override;

    void set_boss_full_hp(int hp);
    GameBackgroundLayer* hud() const { return c_ui_.get(); }
    // Where the asker's level's HUD shows its moves counter, in world space; the top middle of
    // the screen while no HUD runs.
    static engine::Vec2 moves_counter_position(const GameObject& asker);
    const std::string& finish_flag() const { return s_game_finish_flag_; }
    int flights_in_air() const { return n_animation_count_; }
    // The UI state ("play", "win", "lose", ...).
    std::string ui_state() const { return c_state_machine_.get_current_state().value_or(""); }
    StateMachine& state_machine() { return c_state_machine_; }

protected:
    // Entered UI state "win"; the weekly variant replaces it.
    virtual void win();
    virtual void assemble_background();
    void lose();
    void force_state(const std::string& state);
    engine::Node* background() const { return c_bg_.get(); }
    // Calls f after the delay, on the scene's clock, unless this component's life has ended.
    void delayed(double seconds, std::function<void(UIComponent&)> f);

    void on_assemble(Message& m);

private:
    void build_state_machine();
    void capture_board();
    void go_to_end_section();
    void verdict(const char* flag);
    GameObject* scene() const;

    void on_destroy(Message& m);
    void on_run(Message& m);
    void on_update_score(Message& m);
    void on_move_change(Message& m);
    void on_score_animation(Message& m);
    void on_boss_hp_offset(Message& m);
    void on_boss_cooldown_change(Message& m);
    void on_boss_attack_change(Message& m);
    void on_update_skill_fill(Message& m);
    void on_skill_add_move(Message& m);
    void on_item_add_move(Message& m);
    void on_goal_increase(Message& m);
    void on_item_used(Message& m);
    void on_cancel_item_passive(Message& m);
    void on_disable_item(Message& m);
    void on_enable_item(Message& m);
    void on_start_item_tutorial(Message& m);
    void on_finish_item_tutorial(Message& m);
    void on_rearrange_start(Message& m);
    void on_bonus_perform(Message& m);
    void on_remove_sugar(Message& m);
    void on_role_reaction(Message& m);
    void on_target(Message& m);
    void on_sugar_target_animation_finish(Message& m);
    void on_game_win(Message& m);
    void on_game_lose(Message& m);
    void on_game_lose_bomb(Message& m);
    void on_game_end(Message& m);
    void on_bonus_clear(Message& m);
    void on_relive(Message& m);
    void on_set_boss_full_hp(Message& m);

    engine::Ptr<GameBackgroundLayer> c_ui_;
    engine::Ptr<engine::Node> c_bg_;
    engine::Ptr<engine::Node> c_frame_;
    int n_animation_count_ = 0;
    int c_remove_counter_ = 0;
    std::string s_game_finish_flag_ = "not_finish";
    bool n_with_bonus_ = false;
    StateMachine c_state_machine_;
    unsigned long capture_listener_ = 0;
};
