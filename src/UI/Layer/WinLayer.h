#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/ResultExit.h"
#include "core/ShareReward.h"
#include "engine/base/Value.h"

class ButtonWrap;
class LevelRankPanel;
class MaskLayer;

// The screen that ends a won campaign level ("balance_win.csb"): the level, the score, one to
// three stars, the gold and energy won, the album-card chest, the share with the day's share
// reward and the level's rankings. The result is recorded, granted and uploaded once, when the
// stars are given; everything after that is display.
//
//   auto win = WinLayer::create();
//   win->set_game_score(score);
//   win->setStarGoal(stars);
//   LayerManager::getInstance().add_layer_to_scene(win.get());
class WinLayer : public ModalLayer {
public:
    // The gold of a win, truncated towards zero after (base x (1 + bonus)) x factor.
    static int reward_gold(double base, double bonus, double factor);
    // Energy of a win with `star` stars over a best of `old_star`: a level yields 3 in all.
    static int reward_energy(int old_star, int star);

    // Whether a first win of a boss level with `star` stars asks for the lucky gift, for a draw
    // in [0, 1).
    static bool lucky_roll(int level, int star, double draw);
    static constexpr double kCountDelay = 1.0, kCountTime = 0.8, kLuckyDelay = 0.3, kChestSaveDelay = 0.75;
    static constexpr double kStarFirst = 0.35, kStarStep = 0.3;
    static constexpr double kChestPopTime = 0.099, kChestSettleTime = 0.066, kChestOpenTime = 1.0;

    WinLayer();
    ~WinLayer() override;
    static engine::Ptr<WinLayer> create() { return engine::make<WinLayer>(); }

    void set_game_score(int score);
    // Records, grants and uploads the result; a second call does nothing.
    void setStarGoal(int count);
    void close_self() override;
    // The day's share reward, once per screen while its badge shows; handed to the share dialog.
    void share_success_callback();

    LevelRankPanel& rank_panel() const { return *rank_; }
    int star() const { return star_; }
    int gold() const { return gold_; }
    int energy() const { return energy_; }
    bool is_show_chest() const { return show_chest_; }

private:
    void on_open_end() override;
    void on_frame_event(const std::string& name) override;
    void record_result();
    void update_chapter();
    void after_stars();
    void drop_entry_mask();
    void play_chest(bool open);
    void give_card();
    std::function<void()> unlock_chain();
    void show_card();
    void prepare_share();
    void share();
    void leave(ResultExit::Where where);

    int level_ = 0, star_ = 1, score_ = 0, gold_ = 0, energy_ = 0;
    bool settled_ = false, show_chest_ = false, card_given_ = false;
    engine::Value row_, card_;
    std::optional<ShareReward> reward_;
    engine::Ptr<MaskLayer> entry_mask_;
    engine::Ptr<ButtonWrap> close_, next_, again_, share_;
    std::unique_ptr<LevelRankPanel> rank_;
    std::function<void()> announce_;
};
