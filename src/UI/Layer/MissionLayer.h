#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

class BagRewardWidget;
class ButtonWrap;
class MaskLayer;
namespace engine {
class ListView;
}

// The daily tasks and achievements dialog ("mission.csb"): today's six tasks and the ten
// achievements of five stages, each row with its progress and a claim button; a claimed row
// shows its stamp. Progress is counted elsewhere (TaskManager); this screen rolls a new day's
// set when it opens on a new day, and claims.
//
//   LayerManager::getInstance().add_layer_to_scene(MissionLayer::create(server_time).get());
//
// A claim saves its flag before it grants, so a claimed row never offers its button again.
class MissionLayer : public ModalLayer {
public:
    static constexpr const char* kMetaTask = "task_01";
    static constexpr double kRedrawDelay = 0.016;
    static constexpr double kMillionaireDelay = 0.85;
    static constexpr double kGrowDelay = 0.1;

    explicit MissionLayer(int64_t time_stamp);
    static engine::Ptr<MissionLayer> create(int64_t time_stamp) { return engine::make<MissionLayer>(time_stamp); }

    void set_close_callback(std::function<void()> callback) { close_callback_ = std::move(callback); }

    // Task ids of the daily list, row by row, as drawn (claimed ones last).
    const std::vector<std::string>& daily_rows() const { return daily_shown_; }
    // Achievement ids, row by row.
    const std::vector<std::string>& achv_rows() const { return achv_order_; }
    engine::ListView* daily_list() const { return day_list_; }
    engine::ListView* achv_list() const { return achv_list_; }

    // The badge counts: chosen daily tasks complete and unclaimed; achievements whose current
    // stage is complete and unclaimed. The hub's task badge is their sum.
    static int daily_mark_count();
    static int achv_mark_count();
    // First unclaimed stage (1..5), 5 when all are claimed.
    static int current_stage(const std::string& achv_id);

protected:
    void before_close() override;

private:
    void update_date();
    void init_listview();
    void draw_daily_list();
    void draw_daily_row(engine::Widget* row, const std::string& task_id, std::size_t index);
    void draw_achv_row(std::size_t index);
    void claim_daily(const std::string& task_id);
    void claim_meta();
    void claim_achv(const std::string& achv_id);
    void update_daily_task_mark();
    void update_achv_mark();
    void show_tab(bool daily);
    void set_claim_look(ButtonWrap* button, engine::Widget* row, bool complete, bool claimed);

    int64_t time_stamp_;
    std::function<void()> close_callback_;
    std::vector<std::string> daily_order_, daily_shown_, achv_order_;
    std::vector<engine::Ptr<ButtonWrap>> day_get_btn_, achv_get_btn_;
    engine::ListView* day_list_ = nullptr;
    engine::ListView* achv_list_ = nullptr;
    engine::Ptr<MaskLayer> dim_;
    engine::Ptr<BagRewardWidget> bag_reward_;
    std::function<void()> millionaire_callback_;
    engine::Color3 tab_color_;
};
