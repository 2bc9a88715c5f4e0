#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "UI/Layer/ModalLayer.h"
#include "engine/base/Value.h"
#include "engine/events/EventRouter.h"

class ButtonWrap;
class LevelRankPanel;
class MaskLayer;

// The one way into a campaign level ("game_set_out.csb"): the level's number and goals (or its
// boss), the role with its arrows, the three pre-game items, the rankings and the start, which
// spends the play cost and enters the level behind the loading scene. Built for the player's
// current level; the opener sets that first.
//
//   Player::getInstance().set_player_current_level(level);
//   auto info = LevelInfoLayer::create();
//   info->set_close_callback([] { ... });   // openers inside a level lead back to the hub
//   LayerManager::getInstance().add_layer_to_scene(info.get());
class LevelInfoLayer : public ModalLayer {
public:
    static constexpr int kTag = 1001;
    static constexpr int kSlots = 3;
    // Where a chosen item came from, so that only what was paid goes back.
    enum class Source { None, Bag, Bought, Free };

    LevelInfoLayer();
    ~LevelInfoLayer() override;
    static engine::Ptr<LevelInfoLayer> create() { return engine::make<LevelInfoLayer>(); }

    void set_close_callback(std::function<void()> f) { close_callback_ = std::move(f); }
    const std::function<void()>& get_close_callback() const { return close_callback_; }
    // Gives the chosen items back, runs the close callback and closes; nothing once the start
    // has been accepted (the level is on its way) or on a second call.
    void close_self() override;
    // Taken away without its close or an accepted start (the game quits, the hub is rebuilt):
    // what was chosen goes back, since nothing else will hand it back.
    void on_exit() override;

    // The tutorial's free-item flag: the next item chosen without stock costs nothing.
    bool is_fish_guide = false;

    // Goals and boss of a level, read from its map: in the running level's own session, else in
    // a session of its own for the moment of the read. Nothing when the map cannot be read.
    static engine::Value level_config(int level);
    // The record a start from here hands to the loading scene.
    static LevelStartRecord start_record(int level, const LevelStartRecord::PreGameItems& items);
    // The goal row's place of goal i (1 to n) of n from the placeholder's x, its scale and how
    // far its amount drops.
    struct GoalPlace {
        double dx, scale, drop;
    };
    static GoalPlace goal_place(int i, int n);

    // A tap on an unlocked item slot (1 to 3): chooses it from the bag, free or bought, or gives
    // it back when it was chosen. A locked slot takes no taps.
    void tap_item(int slot);
    // The start button's release: spends the play cost when the start animation ends and enters
    // the level 0.5 s later; too little energy offers energy and changes nothing, and a level whose
    // map cannot be read says so and changes nothing.
    void press_start();

    Source chosen(int slot) const { return source_[slot - 1]; }
    bool locked(int slot) const { return locked_[slot - 1]; }
    bool starting() const { return starting_; }
    // The role arrows: +1 the next unlocked role, -1 the previous one.
    void switch_role(int step);
    int level() const { return level_; }

private:
    void on_open_end() override;
    void show_role();
    void build_goals();
    void build_items();
    void give_back(int slot);
    void show_chosen(int slot);
    void spend_and_enter();
    void enter_level();

    int level_ = 0;
    std::function<void()> close_callback_;
    std::array<std::string, kSlots> item_id_{"item_201", "item_202", "item_203"};
    std::array<bool, kSlots> locked_{};
    std::array<int, kSlots> owned_{};
    std::array<Source, kSlots> source_{};
    bool starting_ = false;
    bool readable_ = false;  // the level's map was read: the level can be built
    engine::Ptr<MaskLayer> open_mask_, start_mask_;
    engine::Ptr<ButtonWrap> close_, start_, left_, right_, skin_, info_;
    std::array<engine::Ptr<ButtonWrap>, kSlots> slot_;
    std::unique_ptr<LevelRankPanel> rank_;
    engine::EventRouter::ListenerId skin_listener_ = 0;
};
