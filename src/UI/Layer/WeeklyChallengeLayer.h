#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UI/Layer/ModalLayer.h"
#include "engine/base/Value.h"
#include "engine/platform/Clock.h"

class BagRewardWidget;
class ButtonWrap;
namespace engine {
class ImageView;
class ListView;
class PageView;
}  // namespace engine

// The weekly challenge's hub ("weekgame.csb"): the attempts left and the start of a run, the
// countdowns to the week's and the day's end, the daily tiers (the latest run's shells) and the
// weekly chests (the week's shells) with their claims, and the friends' and world rankings of
// the week. Each hub applies the daily and weekly resets of the player's weekly record when it
// is built, on the time it is given (the probe's server time) or else the device clock.
//
//   auto hub = WeeklyChallengeLayer::create(server_time);
//   LayerManager::getInstance().add_layer_to_scene(hub.get());
class WeeklyChallengeLayer : public ModalLayer {
public:
    static constexpr double kCountdownInterval = 1.0;
    static constexpr double kSheetClosedY = 204, kSheetOpenY = 685;
    static constexpr double kSheetMoveTime = 0.2;
    static constexpr double kPageDelay = 0.016;
    static constexpr double kListTail = 100;

    explicit WeeklyChallengeLayer(std::optional<int64_t> timeStamp = std::nullopt);
    static engine::Ptr<WeeklyChallengeLayer> create(std::optional<int64_t> timeStamp = std::nullopt) {
        return engine::make<WeeklyChallengeLayer>(timeStamp);
    }

    void set_close_callback(std::function<void()> cb) { close_callback_ = std::move(cb); }
    void add_challenge_num_callback();
    // The resets of a day or week begun since the hub was built, with the hub drawn again from
    // the record, so that an attempt is spent or bought in the period it is used in.
    void catch_up();
    // {weekly text, daily text} at a local date: "%d天%02d小时%02d分钟%02d秒后结束", "%02d:%02d:%02d".
    static std::pair<std::string, std::string> get_electronic_clock(const engine::CalendarDate& now);
    std::pair<std::string, std::string> get_electronic_clock() const;

    // The daily and weekly resets of the player's weekly record at a time (seconds); true when
    // either applied.
    static bool apply_resets(int64_t time);
    // The page a claim leads to (0-based), or nothing: tiers looked at in the order 2..n, 1.
    static std::optional<std::size_t> page_after_claim(const std::vector<int>& targets, const std::vector<bool>& claimed,
                                                       int count);
    // Where the sheet goes after a drag of d points upward: open, closed, or nowhere.
    static std::optional<bool> sheet_opens(double d);
    // The built-in avatar's picture of a ranking row; empty: the social picture.
    static std::string head_picture(const engine::Value& row);

    engine::PageView* day_pages() const { return day_pages_; }
    engine::PageView* week_pages() const { return week_pages_; }
    bool world_requested() const { return world_requested_; }

protected:
    void before_close() override;
    void on_enter() override;
    void on_exit() override;

private:
    struct Tier {
        std::string id;
        int target = 0;
        engine::Value items;  // list of {item_id, item_num}
        engine::Widget* claim = nullptr;
        engine::Widget* stamp = nullptr;
        engine::Widget* chest = nullptr;
    };
    void read_record();
    void init_rank();
    void init_today_reward();
    void init_week_reward();
    void update_reward();
    void init_pages(const std::string& panel, bool daily);
    void claim(bool daily, std::size_t tier);
    static bool is_claimed(bool daily, const Tier& t);
    void mark_claimed(Tier& t);
    void turn_after_claim(bool daily);
    void schedule_construction_pages(bool daily);
    void show_clock();
    void draw_start_button(bool label);
    void start_run();
    void select_tab(bool friends);
    void request_getfriendRanklist();
    void request_getRanklist();
    void fill_row(engine::Widget* row, const engine::Value& data, bool with_rank);
    void set_avatar(engine::ImageView* image, const engine::Value& row);
    void drag_sheet(engine::Widget::TouchEvent e);
    engine::Ptr<engine::Widget> template_copy(const std::string& path) const;
    // A fresh copy of a ranking list's template row "panel_1".
    engine::Ptr<engine::Widget> row_copy(const std::string& list_path) const;
    engine::Widget* podium(int place) const;
    std::vector<Tier>& tiers(bool daily) { return daily ? day_ : week_; }
    int count_for(bool daily) const { return daily ? conch_once_num_ : conch_count_; }
    // The time the hub was given, moved on by the time it has been open; else the device clock.
    int64_t hub_time() const;

    std::optional<int64_t> time_stamp_;
    int64_t built_at_ = 0;  // the device clock at construction
    int today_challenge_num_ = 0, conch_count_ = 0, conch_once_num_ = 0;
    std::vector<Tier> day_, week_;
    engine::PageView* day_pages_ = nullptr;
    engine::PageView* week_pages_ = nullptr;
    engine::ListView* rank_friends_ = nullptr;
    engine::ListView* rank_world_ = nullptr;
    engine::Ptr<BagRewardWidget> reward_widget_;
    std::vector<engine::Ptr<ButtonWrap>> buttons_;
    bool world_requested_ = false;
    bool run_started_ = false;  // the scene changes a frame later: a second press would pay again
    double drag_first_y_ = 0, drag_last_y_ = 0;
    int page_serial_ = 0;
    std::function<void()> close_callback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
