/*
 * Builds the two lists of the dialog from the player's saved counts and flags, and pays out
 * rewards when a row's button is tapped. The constructor fixes the row order first, then creates
 * one row widget per id and draws it. A claim checks its condition again, saves the claimed flag,
 * grants the reward, and then schedules a redraw that reads everything back from the player data.
 * Rows hold no state of their own, so the saved data must be updated before a redraw or a badge
 * update. The static count methods use the same conditions and need no open dialog.
 */
#include "UI/Layer/MissionLayer.h"

#include <algorithm>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/RewardGrant.h"
#include "core/Achv_Data.h"
#include "core/Bag_Data.h"
#include "core/Daily_Task_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/TalkingDataManager.h"
#include "core/TaskManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/NumberRange.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {
const std::string kPanel = "node/image_dia/";
constexpr const char* kDailyReason = "每日任务";
constexpr const char* kAchvReason = "成就任务";
constexpr const char* kMetaPicture = "images/item/mission_gift.png";
constexpr double kDailyGrow = 30;
constexpr double kAchvGrow = 50;
// The tab not chosen is drawn at 60 % brightness.
engine::Color3 dimmed(engine::Color3 c) {
    auto f = [](unsigned char v) { return static_cast<unsigned char>(v * 0.6); };
    return {f(c.r), f(c.g), f(c.b)};
}

Player& player() { return Player::getInstance(); }

Value task_row(const std::string& id) { return Daily_Task_Data::getInstance().get_daily_task_info_by_id(id); }
Value achv_row(const std::string& id) { return Achv_Data::getInstance().get_achv_info_vector_by_id(id); }

// A task with no saved count reads as 0, and in the two flag helpers below a missing flag reads as
// false, so an unknown record is neither chosen nor claimed.
double task_count(const std::string& id) { return player().get_player_daily_task_finish_count_by_id(id).value_or(0); }
bool task_claimed(const std::string& id) {
    return player().get_player_daily_task_reward_info_is_get_by_id(id).value_or(false);
}
bool task_chosen(const std::string& id) {
    return player().get_player_daily_task_reward_info_is_choose_by_id(id).value_or(false);
}
bool task_complete(const std::string& id) { return task_count(id) >= task_row(id).get("target_num").to_number(); }

// The row of the stage the player is working on. The stage number indexes the table directly,
// because lists in a Value count from 1.
Value stage_row(const std::string& achv_id) {
    return achv_row(achv_id).get("stage_info_vector").get(MissionLayer::current_stage(achv_id));
}
// True only when all five stages are claimed: current_stage stops at the first unclaimed one, so
// before that point the stage asked about here is by definition unclaimed.
bool stage_claimed(const std::string& achv_id) {
    return player()
        .get_player_achv_info_reward_info_is_get_by_id_and_stage(achv_id, MissionLayer::current_stage(achv_id))
        .value_or(false);
}
bool stage_complete(const std::string& achv_id) {
    return player().get_player_achv_finish_count_by_id(achv_id).value_or(0) >=
           stage_row(achv_id).get("target_num").to_number();
}
bool achv_claimable(const std::string& id) { return stage_complete(id) && !stage_claimed(id); }

// A table's count past an integer's range reads as 0 rather than as undefined.
std::string count_text(double n) { return std::to_string(engine::fits_int64(n) ? static_cast<long long>(n) : 0); }

template <class W>
W* part(engine::Widget* row, const std::string& name) {
    // Gives null both when no descendant has that name and when it has another widget type, so
    // callers that treat the part as optional test the result.
    return dynamic_cast<W*>(row->find_descendant(name));
}

void show_progress(engine::Widget* row, double count, double target) {
    // A target of 0 or less shows a full bar and avoids a division by zero. A count of 3 with a
    // target of 4 gives 75 percent.
    if (auto* bar = part<engine::LoadingBar>(row, "progress")) bar->set_percent(target > 0 ? count / target * 100 : 100);
    if (auto* num = part<engine::Text>(row, "progress_num")) num->set_string(count_text(count) + "/" + count_text(target));
}

void show_reward(engine::Widget* row, const std::string& item_id, long amount) {
    // Two item ids have fixed pictures here; any other takes its picture from the bag table's
    // res_key.
    if (auto* image = part<engine::ImageView>(row, "image_reward"))
        image->load_texture(item_id == "item_02"   ? "images/item/item_8.png"
                            : item_id == "item_03" ? "images/item/item_9.png"
                                                   : Bag_Data::getInstance().get_bag_info_by_id(item_id).get("res_key").to_string());
    if (auto* text = part<engine::Text>(row, "text_reward")) {
        // The text is made visible again because a daily row is reused: it may have shown the meta
        // task before, which hides this text.
        text->set_visible(true);
        text->set_string("x" + std::to_string(amount));
    }
}

void set_mark(engine::Widget* mark, int count) {
    // A count of 0 hides the whole mark; its text is still set, so it is right when the mark shows
    // again.
    mark->set_visible(count > 0);
    if (auto* text = dynamic_cast<engine::Text*>(mark->child_by_name("text_1"))) text->set_string(std::to_string(count));
}
}  // namespace

// Walks the claimed flags in order, a missing flag counting as unclaimed. With stages 1 and 2
// claimed it returns 3. With all five claimed it returns 5, so a caller has to test that stage's
// flag to tell "working on 5" from "finished".
int MissionLayer::current_stage(const std::string& achv_id) {
    for (int stage = 1; stage <= 5; ++stage) {
        if (!player().get_player_achv_info_reward_info_is_get_by_id_and_stage(achv_id, stage).value_or(false)) return stage;
    }
    return 5;
}

int MissionLayer::daily_mark_count() {
    int n = 0;
    const Value& records = player().get_player_daily_task_info_vector();
    for (int64_t i = 1, len = records.len(); i <= len; ++i) {
        std::string id = records.get(i).get("task_id").to_string();
        // Records of tasks that were not chosen are skipped here just as in the list, so the badge
        // never counts a task that has no row.
        if (task_chosen(id) && task_complete(id) && !task_claimed(id)) ++n;
    }
    return n;
}

int MissionLayer::achv_mark_count() {
    int n = 0;
    const Value& rows = Achv_Data::getInstance().get_achv_info_vector();
    for (int64_t i = 1, len = rows.len(); i <= len; ++i) {
        if (achv_claimable(rows.get(i).get("achv_id").to_string())) ++n;
    }
    return n;
}

// The order of steps matters: update_date fills the id lists that init_listview turns into rows,
// and both list pointers have to be set before that.
MissionLayer::MissionLayer(int64_t time_stamp)
    : ModalLayer("MissionLayer", "mission.csb", "mission"), time_stamp_(time_stamp) {
    day_list_ = widget_as<engine::ListView>(kPanel + "panel_day");
    achv_list_ = widget_as<engine::ListView>(kPanel + "panel_achieve");
    update_date();
    init_listview();

    wrap_close_button(kPanel + "button_close");
    for (bool daily : {true, false}) {
        auto tab = ButtonWrap::create();
        tab->wrap(widget(kPanel + (daily ? "button_day" : "button_achieve")), ButtonWrap::NORMAL);
        tab->addTouchEndCallback([this, daily] {
            UiEffects::play("Click2_Audio");
            show_tab(daily);
        });
    }
    // The undimmed colour is kept before the first show_tab call, which dims from this value each
    // time; dimming the current colour instead would darken a tab further at every switch.
    tab_color_ = widget(kPanel + "button_day")->color();
    show_tab(true);

    // The reward layers are added after the rows are built. That works because the claim handlers
    // read dim_ and bag_reward_ when a button is tapped, not when the handler is created.
    dim_ = RewardGrant::add_reward_layers(this, bag_reward_);

    // The lists grow a little once laid out, so their last row clears the frame's edge.
    schedule_once(
        [this](double) {
            for (auto [list, grow] : {std::pair{day_list_, kDailyGrow}, std::pair{achv_list_, kAchvGrow}}) {
                engine::Size inner = list->inner_size();
                list->set_inner_size({inner.width, inner.height + grow});
            }
        },
        "mission_grow", kGrowDelay);
}

void MissionLayer::update_date() {
    // The day check comes before any record is read, since it can replace the daily set that the
    // loops below sort.
    TaskManager::getInstance().check_day(time_stamp_);
    // A fresh roll has every count at 0, so this order is also the roll's: 1, 2, 3, 4, a, b.
    daily_order_.clear();
    std::vector<std::string> incomplete;
    const Value& records = player().get_player_daily_task_info_vector();
    for (int64_t i = 1, n = records.len(); i <= n; ++i) {
        std::string id = records.get(i).get("task_id").to_string();
        if (!task_chosen(id)) continue;
        // The meta task goes to the front wherever its record stands, then come complete tasks,
        // then incomplete ones, each group in record order. Records of meta, A (incomplete) and B
        // (complete) give meta, B, A.
        if (id == kMetaTask) daily_order_.insert(daily_order_.begin(), id);
        else if (task_complete(id)) daily_order_.push_back(id);
        else incomplete.push_back(id);
    }
    daily_order_.insert(daily_order_.end(), incomplete.begin(), incomplete.end());

    achv_order_.clear();
    std::vector<std::string> rest;
    const Value& rows = Achv_Data::getInstance().get_achv_info_vector();
    for (int64_t i = 1, n = rows.len(); i <= n; ++i) {
        std::string id = rows.get(i).get("achv_id").to_string();
        (achv_claimable(id) ? achv_order_ : rest).push_back(id);
    }
    // Claimable achievements come first and the rest keep table order behind them. This order
    // stays as it is while the dialog is open, which lets the rows and handlers refer to an
    // achievement by its index.
    achv_order_.insert(achv_order_.end(), rest.begin(), rest.end());
}

void MissionLayer::init_listview() {
    for (engine::ListView* list : {day_list_, achv_list_}) list->remove_all_items();
    for (std::size_t i = 0; i < daily_order_.size(); ++i) {
        auto row = layout_copy(kPanel + "panel_day/panel_1");
        day_list_->push_back_item(row.get());
    }
    // One empty slot per row has to exist before drawing, because draw_daily_row looks at the
    // slot's old wrapper and then stores the new one by index.
    day_get_btn_.assign(daily_order_.size(), nullptr);
    draw_daily_list();
    for (std::size_t i = 0; i < achv_order_.size(); ++i) {
        auto row = layout_copy(kPanel + "panel_achieve/panel_1");
        achv_list_->push_back_item(row.get());
        auto wrap = ButtonWrap::create();
        wrap->wrap(part<engine::Widget>(row.get(), "button_get"), ButtonWrap::EASEIN);
        // The handler takes its own copy of the id. Unlike the daily rows, an achievement row
        // keeps its achievement and its wrapper, so wrapping once is enough.
        const std::string id = achv_order_[i];
        wrap->addTouchEndCallback([this, id] { claim_achv(id); });
        achv_get_btn_.push_back(wrap);
        draw_achv_row(i);
        // Remembers how to redraw this one row, so that a claim on a different row can refresh its
        // progress; it stays empty when the table has no such achievement.
        if (id == "achv_06") millionaire_callback_ = [this, i] { draw_achv_row(i); };
    }
    update_daily_task_mark();
    update_achv_mark();
}

void MissionLayer::draw_daily_list() {
    daily_shown_ = daily_order_;
    // Starts from the opening order each time and moves claimed tasks to the end, keeping the
    // order within both groups: A, B, C with B claimed becomes A, C, B. The row widgets stay in
    // place and only their contents change.
    std::stable_partition(daily_shown_.begin(), daily_shown_.end(), [](const std::string& id) { return !task_claimed(id); });
    for (std::size_t i = 0; i < daily_shown_.size(); ++i) {
        draw_daily_row(dynamic_cast<engine::Widget*>(day_list_->item(i)), daily_shown_[i], i);
    }
}

// Sets button, label and stamp for one row. A claimed task still counts as complete, so it takes
// the enabled branch with its picture hidden and the stamp shown; a further tap is turned away by
// the check at the top of the claim method. Passing true to setDarkButton gives the normal look,
// false goes with the disabled state.
void MissionLayer::set_claim_look(ButtonWrap* button, engine::Widget* row, bool complete, bool claimed) {
    auto* stamp = part<engine::Widget>(row, "image_get");
    auto* label = part<engine::Text>(row, "text_get");
    stamp->set_visible(claimed);
    button->getImage()->set_visible(!claimed);
    label->set_local_z_order(1);
    if (complete) {
        button->enable();
        button->setDarkButton(true);
        label->set_color({255, 255, 255});
        label->set_opacity(255);
    } else {
        button->disable();
        button->setDarkButton(false);
        label->set_color({0, 0, 0});
        label->set_opacity(128);
    }
}

// Fills a row from the task table and the player's record. The row may have shown another task
// before, so each part that differs between tasks is set again here.
void MissionLayer::draw_daily_row(engine::Widget* row, const std::string& task_id, std::size_t index) {
    Value task = task_row(task_id);
    const double target = task.get("target_num").to_number();
    Value record = player().get_player_daily_task_info_by_id(task_id);
    const std::string target_type = record.get("target_type").to_string();
    if (task_id == kMetaTask) {
        part<engine::ImageView>(row, "image_reward")->load_texture(kMetaPicture);
        part<engine::Text>(row, "text_reward")->set_visible(false);
    } else {
        Value reward = task.get("reward_info");
        show_reward(row, reward.get("item_id").to_string(), reward.get("item_num").to_int());
    }
    const std::string content = task.get("task_content").to_string();
    std::string text = content;
    // The values must match the placeholders of each text in number and order: these two tasks
    // take the count and then a target name, task_12 takes the name alone, and the meta task's
    // text is used unfilled. A name that isn't found becomes an empty string.
    if (task_id == "task_03" || task_id == "task_04") {
        auto name = Daily_Task_Data::getInstance().get_target_name_by_id_and_target_type(task_id, target_type);
        text = fill_text(content, {count_text(target), name.value_or("")});
    } else if (task_id == "task_12") {
        text = fill_text(content, {Daily_Task_Data::getInstance().get_target_name_by_id_and_target_type(task_id, target_type).value_or("")});
    } else if (task_id != kMetaTask) {
        text = fill_text(content, {count_text(target)});
    }
    part<engine::Text>(row, "text_mission_des")->set_string(text);
    show_progress(row, task_count(task_id), target);

    // A new wrapper for the task now in this row; the one it replaces leaves its normal look.
    if (day_get_btn_[index]) day_get_btn_[index]->setDarkButton(true);
    auto wrap = ButtonWrap::create();
    wrap->wrap(part<engine::Widget>(row, "button_get"), ButtonWrap::EASEIN);
    // The id is captured by value because the string passed in belongs to daily_shown_, which is
    // reassigned and reordered at the next redraw.
    wrap->addTouchEndCallback([this, task_id] {
        if (task_id == kMetaTask) claim_meta();
        else claim_daily(task_id);
    });
    day_get_btn_[index] = wrap;
    set_claim_look(wrap.get(), row, task_complete(task_id), task_claimed(task_id));
}

void MissionLayer::draw_achv_row(std::size_t index) {
    const std::string& id = achv_order_[index];
    auto* row = dynamic_cast<engine::Widget*>(achv_list_->item(index));
    Value achv = achv_row(id);
    const int stage = current_stage(id);
    // Stage 5 alone is ambiguous, so its flag is tested too. At stage 3, stars 1 and 2 are lit;
    // star 5 can only light through all_claimed, as the stage never exceeds 5.
    const bool all_claimed = stage == 5 && stage_claimed(id);
    for (int j = 1; j <= 5; ++j) {
        if (auto* star = part<engine::Widget>(row, "star_" + std::to_string(j) + "_1")) star->set_visible(stage > j || all_claimed);
    }
    auto* level = part<engine::ImageView>(row, "image_level");
    level->load_texture(achv.get("res_key").to_string());
    Value s = achv.get("stage_info_vector").get(stage);
    const double target = s.get("target_num").to_number();
    part<engine::Text>(row, "text_mission_des")->set_string(fill_text(achv.get("achv_content").to_string(), {count_text(target)}));
    show_progress(row, player().get_player_achv_finish_count_by_id(id).value_or(0), target);
    show_reward(row, s.get("item_id").to_string(), s.get("item_num").to_int());
    set_claim_look(achv_get_btn_[index].get(), row, stage_complete(id), stage_claimed(id));
}

// The early return makes a repeated tap harmless: once the flag is saved, a second call before the
// redraw grants nothing.
void MissionLayer::claim_daily(const std::string& task_id) {
    if (!task_complete(task_id) || task_claimed(task_id)) return;
    UiEffects::play("Click2_Audio");
    player().set_player_daily_task_reward_info_is_get_by_id(task_id, true);
    TalkingDataManager::getInstance().send(kDailyReason, Value::record({{"任务id", task_id}}));
    // Each ordinary task claimed moves the meta task on by one. This precedes the redraw and the
    // badge update, so both see the new count, and the meta task can become claimable at once.
    player().set_player_daily_task_finish_count_by_id(kMetaTask, task_count(kMetaTask) + 1);
    Value reward = task_row(task_id).get("reward_info");
    RewardGrant::grant(reward.get("item_id").to_string(), reward.get("item_num").to_int(), kDailyReason, bag_reward_.get(),
                       dim_.get());
    // The redraw waits for a timer because it replaces the button wrapper whose touch callback is
    // still running at this point.
    schedule_once([this](double) { draw_daily_list(); }, "mission_redraw_daily", kRedrawDelay);
    update_daily_task_mark();
    NotificationUtil::post(E::mission_image_mark_event);
}

// The pack is granted with the claim, so no way of leaving the popup can lose it; "确定" only
// closes the popup and shows the item flying into the bag.
void MissionLayer::claim_meta() {
    if (!task_complete(kMetaTask) || task_claimed(kMetaTask)) return;
    UiEffects::play("Click2_Audio");
    player().set_player_daily_task_reward_info_is_get_by_id(kMetaTask, true);
    TalkingDataManager::getInstance().send(kDailyReason, Value::record({{"任务id", kMetaTask}}));
    // For the meta task, target_type holds the number of the pack, and reward_info is a list of
    // packs rather than a single reward. A target_type of 2 picks the second entry.
    const int pack = player().get_player_daily_task_info_by_id(kMetaTask).get("target_type").to_int(1);
    Value row = task_row(kMetaTask).get("reward_info").get(pack);
    const std::string item = row.get("item_id").to_string();
    const int amount = row.get("item_num").to_int();
    Player::getInstance().add_player_bag_info_by_id(item, amount);
    if (item == "item_03") TalkingDataManager::getInstance().sendOnReward(amount, kDailyReason);

    auto popup = CommonPopupLayer::create();
    CommonPopupLayer* p = popup.get();
    // The popup's handler can run after this dialog was closed, so it holds a counted reference to
    // keep the object alive. The parent test then skips the item display when the dialog is no
    // longer in the scene.
    engine::Ptr<MissionLayer> self(this);
    const std::string name = Bag_Data::getInstance().get_bag_info_by_id(item).get("item_name").to_string();
    popup->showMessage("礼盒奖励", fill_text("恭喜获得%sx%d", {name, std::to_string(amount)}), "确定",
                       [p, self, item] {
                           p->close_self();
                           if (!RewardGrant::is_currency(item) && self->parent())
                               RewardGrant::show_item(item, self->bag_reward_.get(), self->dim_.get());
                       },
                       nullptr);
    popup->disable_close();
    schedule_once([this](double) { draw_daily_list(); }, "mission_redraw_daily", kRedrawDelay);
    update_daily_task_mark();
    NotificationUtil::post(E::mission_image_mark_event);
}

void MissionLayer::claim_achv(const std::string& achv_id) {
    if (!achv_claimable(achv_id)) return;
    UiEffects::play("Click2_Audio");
    // The stage and its reward are read before the flag is saved. Once stage 2 is marked claimed,
    // current_stage returns 3, and reading later would grant the wrong stage's reward.
    const int stage = current_stage(achv_id);
    Value s = achv_row(achv_id).get("stage_info_vector").get(stage);
    player().set_player_achv_info_is_get_by_id_and_stage(achv_id, stage, true);
    const std::string item = s.get("item_id").to_string();
    RewardGrant::grant(item, s.get("item_num").to_int(), kAchvReason, bag_reward_.get(), dim_.get());
    auto at = std::find(achv_order_.begin(), achv_order_.end(), achv_id) - achv_order_.begin();
    // The timer key contains the id, so claims on two achievements in quick succession each get
    // their own redraw. By then the row shows the next stage, or the stamp after the fifth.
    schedule_once([this, at](double) { draw_achv_row(at); }, "mission_redraw_achv_" + achv_id, kRedrawDelay);
    // A reward of this item also redraws the achv_06 row, 0.866 seconds after the claim (0.016 +
    // 0.85), so that row reads its saved count again.
    if (item == "item_02" && millionaire_callback_)
        schedule_once([this](double) { millionaire_callback_(); }, "mission_millionaire", kRedrawDelay + kMillionaireDelay);
    update_achv_mark();
    NotificationUtil::post(E::mission_image_mark_event);
}

void MissionLayer::update_daily_task_mark() { set_mark(widget(kPanel + "button_day/image_mark"), daily_mark_count()); }
void MissionLayer::update_achv_mark() { set_mark(widget(kPanel + "button_achieve/image_mark"), achv_mark_count()); }

// Both lists stay built and only their visibility changes, so switching tabs keeps rows and
// pending redraws intact.
void MissionLayer::show_tab(bool daily) {
    day_list_->set_visible(daily);
    achv_list_->set_visible(!daily);
    widget(kPanel + "button_day")->set_color(daily ? tab_color_ : dimmed(tab_color_));
    widget(kPanel + "button_achieve")->set_color(daily ? dimmed(tab_color_) : tab_color_);
}

// The close callback runs first, before either list starts to fade. Both lists are faded,
// including the one hidden by the current tab.
void MissionLayer::before_close() {
    if (close_callback_) close_callback_();
    set_list_fade_out(day_list_);
    set_list_fade_out(achv_list_);
}
