#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "UI/Layer/ReliveLayer.h"
#include "engine/base/Value.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Scene.h"

class ButtonWrap;

namespace engine {
class BitmapText;
class LoadingBar;
class RadialProgress;
class SkeletonNode;
class Text;
class Timeline;
class Widget;
}  // namespace engine

// The in-level HUD: moves, the score bar with its star marks, the goal panels, the role figure and
// its skill gauge, the boss bars, the pause button and the five item slots. It plays the intro
// and the goal show, gates touches from the board between the player's turns, and ends the level
// on screen. It hears no scene messages: the HUD bridge calls its methods and installs its
// callbacks.
//
//   auto hud = GameBackgroundLayer::create();
//   hud->init("normal");
//   hud->setGameStartFinishCallback([] { /* the scene's first round */ });
//   scene->add_child(hud.get(), 5);
class GameBackgroundLayer : public engine::Layer {
public:
    enum Role_Action { Bag = 1, Star = 2, Shop = 3, Card = 4, HP = 5 };
    using Callback = std::function<void()>;
    using ItemCallback = std::function<void(const std::string& skill_key)>;
    // The level's end on screen: "win" or "lose", the HUD's score and the stars it reached.
    using ResultCallback = std::function<void(const std::string& result, int score, int stars)>;

    static constexpr int kSlots = 5;
    static constexpr int kScorePoolSize = 30;
    static constexpr int kGoalShowTag = 234;
    static constexpr int kItemTipTag = 1005;
    static constexpr int kLowMoves = 5;
    static constexpr double kGoalShowDelay = 3.5;
    static constexpr double kScoreBarWidth = 393;

    GameBackgroundLayer();
    ~GameBackgroundLayer() override;
    static engine::Ptr<GameBackgroundLayer> create() { return engine::make<GameBackgroundLayer>(); }

    // "normal", "boss" or "tournament"; anything else is refused.
    bool init(const std::string& game_type);

    void setGameStartFinishCallback(Callback f) { game_start_finish_callback_ = std::move(f); }
    void set_relive_callback(Callback f) { relive_callback_ = std::move(f); }
    void set_relive_bomb_callback(Callback f) { relive_bomb_callback_ = std::move(f); }
    void set_die_bomb_callback(Callback f) { die_bomb_callback_ = std::move(f); }
    void set_item_click_callback(ItemCallback f) { item_click_callback_ = std::move(f); }
    void set_item_cancel_callback(ItemCallback f) { item_cancel_callback_ = std::move(f); }
    void set_result_callback(ResultCallback f) { result_callback_ = std::move(f); }
    // Once the scene has given its verdict the back key opens no pause dialog, and one opened
    // while the last round still ran closes as by its continue button.
    void set_verdict_given(bool given);

    // ---- input and role ----
    void play_role_action(Role_Action action);
    void setAllButtonEnabel(bool enabled);
    void disable_other_button(int slot);
    void enable_all_button();
    void disable_touch();
    void enable_touch();
    // The back key: closes the newest dialog, or opens the pause dialog.
    void on_back_key();

    // ---- items ----
    void onPropEventCallback(int slot);
    void tap_slot(int slot);
    // The unlocked slot (1 to 5) whose item casts that skill ("BombSkill"); 0 when none does.
    int slot_of_skill(const std::string& skill) const;
    void use_item(const std::string& skill_key);
    void cancel_item_passive();
    void set_item_tutorial(bool on) { item_tutorial_flag_ = on; }
    void useItemByType(int slot);
    void addItemByType(int slot, int n);

    // ---- goals ----
    void setGoal(const engine::Value& level_config);
    void play_candy_collect_animation(const std::string& kind);
    void increase_goal(const std::string& kind);

    // ---- moves, score, boss, skill ----
    void setStep(int moves);
    // Where the moves counter stands, in world space (extra moves fly there); nothing when the
    // layout has none.
    std::optional<engine::Vec2> moves_counter_position() const;
    void play_sub_step_animation();
    void play_item_add_step_indication();
    void play_skill_add_step_indication();
    void update_score(int) {}
    void play_score_animation(int score, const engine::Vec2& position);
    void play_add_score_animation(int score);
    void set_boss_full_hp(int hp);
    void set_boss_blood(double percent);
    void offset_boss_blood(double delta);
    void set_boss_step(const engine::Value& value);
    void set_boss_attack(const std::string& class_key, int number);
    void set_skill_percent(double percent);

    // ---- end of level ----
    void play_battle_win_animation(Callback finished);
    void play_bonus_animation();
    void win_jiesuan();
    void battle_relive();
    void battle_relive_bomb();
    // The goals in the map's order: what is left and the totals, for the continue offer.
    std::vector<ReliveLayer::Goal> goal_row() const;
    void battle_lost();
    // The end of a weekly run: no failure is counted; the run settles.
    void battle_lost_tournament();
    // The pause's exit ended a weekly run with its end screen: what the board still had under
    // way (a last move's verdict) opens no offer and hands over no second result.
    void end_run();
    void resetGame();
    void resetGameTournament(int board);
    void highlight_item();
    void play_item_highlight_animation(int slot);
    void stop_item_highlight_animation(int slot);
    // Every score label still in the air lands now, so the total is whole.
    void land_score_labels();

    void on_enter() override;
    void on_exit() override;

    // ---- what the HUD shows ----
    int score() const { return score_; }
    int free_score_labels() const { return n_free_score_; }
    int total_step() const { return total_step_; }
    bool can_play() const { return can_play_; }
    bool step_tips() const { return step_tips_; }
    bool is_using() const { return is_using_; }
    int stars_reached() const;
    int goal_left(const std::string& kind) const;
    const std::vector<std::string>& goal_order() const { return goal_order_; }
    double score_percent() const;
    double boss_hp_percent() const { return boss_hp_percent_; }
    int boss_current_hp() const { return n_current_hp_; }
    double skill_gauge() const;
    int item_count(int slot) const { return item_acount_[slot - 1]; }
    int uses_left(int slot) const { return use_times_[slot - 1]; }
    const std::string& slot_skill(int slot) const { return in_game_item_[slot - 1]; }
    ButtonWrap* pause_button() const { return pause_btn_.get(); }
    ButtonWrap* slot_button(int slot) const { return item_btn_[slot - 1].get(); }
    engine::Widget* widget() const { return widget_.get(); }
    engine::Timeline* timeline() const { return action_.get(); }
    std::string role_animation() const;
    int game_time() const { return game_time_; }

private:
    struct ScoreLabel {
        engine::Ptr<engine::Widget> node;
        engine::Ptr<engine::Timeline> timeline;
        int number = 0;
        int score = 0;  // in flight: the score it carries
    };

    engine::Node* find(const std::string& path) const;
    template <class W>
    W* find_as(const std::string& path) const {
        return dynamic_cast<W*>(find(path));
    }
    void build_score_pool();
    void build_stars();
    void build_role();
    void build_skill_gauge();
    void build_items();
    void refresh_slot(int slot);
    void refresh_slot_icons();
    void set_empty_look(int slot, bool empty);
    void add_prop_tips(int slot);
    void remove_prop_tips();
    void show_goal();
    void fill_goal_group(engine::Node* group, bool score_panel);
    void candy_animation(engine::Node* icon, const std::string& kind);
    void land_label(int index);
    void start_goal_show();
    void on_timeline_event(const std::string& name);
    void play_once_at_centre(const std::string& key, const std::string& animation, engine::Node* parent, int z);
    void open_pause();
    void hand_over(const std::string& result);
    std::string picture(const std::string& key) const;

    // level and intro
    int total_step_ = 20, count_step_ = 1, game_time_ = 0;
    std::string game_type_;
    bool is_boss_ = false, can_play_ = false, can_touch_ = false, game_aim_ing_ = false;
    bool step_tips_ = false, game_win_ = false, can_open_bag_ = true, verdict_given_ = false;
    engine::EventRouter::ListenerId reward_bag_listener_ = 0, limited_item_listener_ = 0;
    bool win_settled_ = false, run_ended_ = false;
    int relive_times_ = 1, relive_bomb_times_ = 1;

    // goals
    std::map<std::string, engine::Value> goal_, total_goal_;
    std::vector<std::string> goal_order_;
    std::map<std::string, engine::Text*> goal_text_;
    std::map<std::string, engine::Widget*> goal_image_;
    engine::Node* panel_candy_ = nullptr;
    double candy_origin_scale_ = 1;
    std::map<std::string, std::string> candy_res_;
    engine::Vec2 bottle_original_position_;
    bool has_bottle_position_ = false;
    int shell_number_ = 0;

    // score
    int score_ = 0;
    std::array<int, 3> star_score_{};
    int star_count_ = 0;
    std::vector<engine::Ptr<engine::Node>> empty_star_, full_star_;
    engine::Text* text_score_ = nullptr;
    engine::LoadingBar* score_loading_ = nullptr;
    std::vector<ScoreLabel> score_pool_;
    std::vector<int> free_stack_;    // pool indices; the top is the back
    std::vector<int> in_flight_;     // pool indices of labels in the air
    int n_free_score_ = kScorePoolSize;
    int fill_serial_ = 0;

    // boss
    double boss_hp_percent_ = 0;
    int n_full_hp_ = 0, n_current_hp_ = 0;
    engine::LoadingBar* boss_progress_blood_ = nullptr;
    engine::Text* boss_progress_blood_text_ = nullptr;
    engine::Text* boss_fnt_step_ = nullptr;
    engine::Text* attack_number_ = nullptr;
    engine::Widget* attack_image_ = nullptr;
    std::map<std::string, std::string> attack_img_map_;

    // moves, role, gauge
    engine::Text* fnt_step_ = nullptr;
    engine::Ptr<engine::Widget> add_step_node_, indication_node_;
    engine::Ptr<engine::Timeline> add_step_action_, indication_action_;
    engine::SkeletonNode* role_spine_ = nullptr;
    engine::RadialProgress* skill_progress_ = nullptr;
    bool n_is_ready_ = false;
    int role_serial_ = 0;

    // items
    std::array<std::string, kSlots> item_map_{}, item_skill_map_{}, in_game_item_{};
    std::array<int, kSlots> use_times_{}, item_acount_{};
    std::array<engine::Text*, kSlots> item_text_{};
    std::array<engine::Widget*, kSlots> item_image_{};
    std::array<engine::Ptr<ButtonWrap>, kSlots> item_btn_{};
    std::array<bool, kSlots> hinted_{};
    std::array<engine::Vec2, kSlots> hint_rest_{};
    int last_highlight_index_ = 0;
    bool is_using_ = false, item_tutorial_flag_ = false;
    int current_active_item_ = 0;
    engine::Ptr<ButtonWrap> pause_btn_;

    engine::Ptr<engine::Widget> widget_;
    engine::Ptr<engine::Timeline> action_;

    Callback game_start_finish_callback_, relive_callback_, relive_bomb_callback_, die_bomb_callback_;
    ItemCallback item_click_callback_, item_cancel_callback_;
    ResultCallback result_callback_;
};
