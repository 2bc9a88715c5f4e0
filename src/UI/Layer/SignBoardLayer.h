#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "UI/Layer/ModalLayer.h"
#include "engine/platform/Clock.h"

class BagRewardWidget;

// The monthly sign-in board ("sign_board.csb"): 28 days, one claim a day, each claim giving the
// next day's reward, a box on days 7, 14, 21 and 28. The count restarts in a new month.
//
//   LayerManager::getInstance().add_layer_to_scene(SignBoardLayer::create(server_time).get());
//   LayerManager::getInstance().add_layer_to_scene(SignBoardLayer::create().get());  // device clock
//
// Days are told apart by whole dates (the last claim's date is kept beside its day number), so
// a month or year boundary never stalls the board.
class SignBoardLayer : public ModalLayer {
public:
    static constexpr int kDays = 28;
    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;
    static constexpr double kPenDelay = 0.6;
    static constexpr double kCloseDelay = 1.1;

    explicit SignBoardLayer(std::optional<int64_t> time_stamp = std::nullopt);
    static engine::Ptr<SignBoardLayer> create(std::optional<int64_t> time_stamp = std::nullopt) {
        return engine::make<SignBoardLayer>(time_stamp);
    }
    void set_close_callback(std::function<void()> callback) { close_callback_ = std::move(callback); }

    // Applies the month restart and the new-day rule to the profile for that date.
    static void apply_day_rule(const engine::CalendarDate& today);
    // Whether the player may claim today (the rule applied first).
    static bool can_sign(const engine::CalendarDate& today);

    // Day cell d (1..30) of the grid.
    engine::Widget* day_cell(int day) const;

protected:
    void before_close() override;
    void on_frame_event(const std::string& name) override;

private:
    void build_grid();
    void claim();

    engine::CalendarDate today_;
    int num_sign_ = 0;
    bool today_is_sign_ = false;
    std::function<void()> close_callback_;
    engine::Ptr<BagRewardWidget> bag_reward_;
    engine::Widget* list_ = nullptr;
};
