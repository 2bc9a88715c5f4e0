/*
 * Builds and runs the weekly challenge hub: the start button, the countdowns, the daily tiers and
 * weekly chests, and a pull-up sheet with two rankings. The Player singleton holds the saved
 * record, while the layer keeps copies of the attempts and shell counts that read_record() must
 * refresh after every reset. Resets therefore come first, then the copies, then the widgets built
 * from them, and last update_reward() and draw_start_button(), which need both. The same reset
 * path runs again through catch_up() when a run is started, so a hub left open past midnight moves
 * to the new day. Rankings arrive later through RPC replies and are written straight into the two
 * lists.
 */
#include "UI/Layer/WeeklyChallengeLayer.h"

#include <cstdio>
#include <stdexcept>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/WeekgameActivityLayer.h"
#include "UI/Layer/WeekgameTimeLayer.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/Bag_Data.h"
#include "core/ConfigTable.h"
#include "core/DayChange.h"
#include "core/Head_Data.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
// Also loaded again by template_copy() and row_copy(), which take their models from a fresh build
// of this layout and not from the one on screen.
constexpr const char* kLayout = "weekgame.csb";
constexpr const char* kClockKey = "weekly_clock";
// Both prefixes end in a slash because child paths are appended to them directly; the sheet itself
// is addressed as "node/image_rank", without it.
constexpr const char* kDia = "node/image_dia/";
constexpr const char* kRank = "node/image_rank/";

// Arguments beyond those the format names are evaluated and ignored, so format("head_%02d", 5)
// gives "head_05" although three zeros are passed along. Output over 95 bytes is cut, so a longer
// text needs a larger buffer.
std::string format(const char* f, int a, int b = 0, int c = 0, int d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// A null node, or one that is not a Text, is silently skipped, so an absent label leaves the
// screen working without it.
void set_text(engine::Node* node, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(node)) t->set_string(s);
}

// These three ids are paid by claim() without the reward widget's picture and animation.
bool is_currency(const std::string& item) { return item == "item_01" || item == "item_02" || item == "item_03"; }

// A fresh claim list of a reward table: one unclaimed entry a row, in the table's order.
Value fresh_claims(const Value& table, const char* id_field) {
    Value list = Value::table();
    // Value tables count from 1, unlike the vectors of tiers, which count from 0.
    for (int64_t i = 1, n = table.len(); i <= n; ++i)
        list.push(Value::record({{id_field, table.get(i).get(id_field)}, {"is_get", false}}));
    return list;
}
}  // namespace

// A time stamp, when given, sets the moment the hub starts from; see hub_time(). Both time members
// are initialised before the body runs, which apply_resets() relies on.
WeeklyChallengeLayer::WeeklyChallengeLayer(std::optional<int64_t> timeStamp)
    : ModalLayer("WeeklyChallengeLayer", kLayout, "weekgame"),
      time_stamp_(timeStamp),
      built_at_(engine::Clock::instance().now_seconds()) {
    apply_resets(hub_time());
    // Must follow apply_resets(): read earlier, the copies would still hold the attempts and
    // shells of the day or week just ended.
    read_record();
    init_rank();
    reward_widget_ = BagRewardWidget::create();
    add_child(reward_widget_.get(), 2);

    auto wrap = [this](const std::string& path, std::function<void()> action) {
        auto b = wrap_button(path);
        b->addTouchEndCallback(std::move(action));
        buttons_.push_back(b);
    };
    wrap(std::string(kDia) + "button_activity", [] {
        UiEffects::play("Click2_Audio");
        LayerManager::getInstance().add_layer_to_scene(WeekgameActivityLayer::create().get());
    });
    wrap(std::string(kDia) + "button_start", [this] {
        UiEffects::play("Click2_Audio");
        start_run();
    });
    wrap(std::string(kDia) + "button_role", [] {
        UiEffects::play("Click2_Audio");
        if (Player::getInstance().get_player_cur_role_id() == "role_101") UiEffects::play("VOICE_tamo");
        LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
    });
    init_today_reward();
    init_week_reward();
    // Drawn once by hand, so the labels hold a time before the first scheduled tick.
    show_clock();
    schedule([this](double) { show_clock(); }, kClockKey, kCountdownInterval);
    wrap("node/button_close", [this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
    // Needs the tiers built by init_today_reward() and init_week_reward(); before them there would
    // be no claim buttons to show.
    update_reward();
    // With false, the start button keeps the label from the layout while attempts are left; with
    // none left its text is replaced either way.
    draw_start_button(false);
}

// ---- resets and the record ----

bool WeeklyChallengeLayer::apply_resets(int64_t time) {
    // Day and week are tested separately. A new day inside the same week clears the last run's
    // shells and the daily claims, but leaves the attempts, the week's shells and the chest claims
    // alone. The result tells catch_up() whether anything on screen has to be redrawn.
    Player& p = Player::getInstance();
    const engine::CalendarDate today = engine::Clock::instance().local_date(time);
    const bool new_day = DayChange::new_day_of_year(today, p.get_player_weekly_challenge_lase_challenge_day(),
                                                    p.get_reset_date("lase_challenge_day"));
    if (new_day) {
        // Both the day of the year and the ordinal are stored, because the next comparison is
        // given both. Saving them is what makes a second call on the same day leave the record as
        // it is.
        p.set_player_weekly_challenge_lase_challenge_day(today.day_of_year);
        p.set_reset_date("lase_challenge_day", today.ordinal());
        p.set_player_weekly_challenge_go_to_play_times(0);
        p.set_player_weekly_challenge_add_friend_times(0);
        p.set_player_weekly_challenge_conch_once_num(0);
        p.set_player_weekly_challenge_today_reward_info(
            fresh_claims(ConfigTable::load("script/today_reward_info"), "today_reward_id"));
    }
    const bool new_week = DayChange::new_week(today, p.get_player_weekly_challenge_lase_challenge_week(),
                                              p.get_reset_date("lase_challenge_week"));
    if (new_week) {
        p.set_player_weekly_challenge_lase_challenge_week(today.week);
        p.set_reset_date("lase_challenge_week", today.week_ordinal());
        // The attempts are refilled in the week's block and not in the day's: a new week sets them
        // to 2, whatever was left over.
        p.set_player_weekly_challenge_today_challenge_num(2);
        p.set_player_weekly_challenge_conch_count(0);
        p.set_player_weekly_challenge_week_reward_info(
            fresh_claims(ConfigTable::load("script/week_reward_info"), "week_reward_id"));
    }
    return new_day || new_week;
}

int64_t WeeklyChallengeLayer::hub_time() const {
    // A given stamp is advanced by the seconds passed since the layer was built. With stamp 1000,
    // built at 5000 and now 5060, the hub's time is 1060. Without a stamp the clock is used as it
    // is.
    const int64_t now = engine::Clock::instance().now_seconds();
    return time_stamp_ ? *time_stamp_ + (now - built_at_) : now;
}

void WeeklyChallengeLayer::read_record() {
    // Copies three counts out of the saved record. Code that changes one of them in Player must
    // call this again or set the member itself, as start_run() does.
    Player& p = Player::getInstance();
    today_challenge_num_ = p.get_player_weekly_challenge_today_challenge_num();
    conch_count_ = p.get_player_weekly_challenge_conch_count();
    conch_once_num_ = p.get_player_weekly_challenge_conch_once_num();
}

void WeeklyChallengeLayer::before_close() {
    // The callback is optional; an empty std::function would throw when called.
    if (close_callback_) close_callback_();
}

void WeeklyChallengeLayer::on_enter() {
    ModalLayer::on_enter();
    RPC::get_instance().register_target(this);
}

void WeeklyChallengeLayer::on_exit() {
    // Stops the countdown and withdraws this layer as an RPC target, the same pointer both ranking
    // requests pass, before the base class leaves the scene.
    unschedule(kClockKey);
    RPC::get_instance().unregister_target(this);
    ModalLayer::on_exit();
}

// ---- the start button and a run's start ----

void WeeklyChallengeLayer::draw_start_button(bool label) {
    // The mask carries the number of attempts. It is shown while at least one is left, and hidden
    // when the button offers to get another.
    engine::Widget* mask = widget(std::string(kDia) + "button_start/image_mask");
    if (today_challenge_num_ > 0) {
        set_text(widget(std::string(kDia) + "button_start/image_mask/text_times"), std::to_string(today_challenge_num_));
        mask->set_visible(true);
        if (label) set_text(widget(std::string(kDia) + "button_start/text_start"), "马上挑战");
    } else {
        set_text(widget(std::string(kDia) + "button_start/text_start"), "获得机会");
        mask->set_visible(false);
    }
}

void WeeklyChallengeLayer::catch_up() {
    // Nothing is redrawn unless a reset took place, so calling this on each press costs little.
    if (!apply_resets(hub_time())) return;
    read_record();
    for (bool daily : {true, false})
        for (Tier& t : tiers(daily)) {
            // After a new day in the same week, chests already opened are still claimed in the
            // record and keep their stamp, while the daily tiers, whose list is fresh, go on to be
            // reopened.
            if (is_claimed(daily, t)) {
                mark_claimed(t);
                continue;
            }
            // Undoes mark_claimed() and also hides the claim button, since update_reward() only
            // ever shows it. The stamps must be cleared before that call, because it skips tiers
            // whose stamp is visible.
            t.stamp->set_visible(false);
            t.claim->set_visible(false);
            t.claim->set_touch_enabled(true);
            if (t.chest) t.chest->set_touch_enabled(true);
        }
    update_reward();
    draw_start_button(true);
}

void WeeklyChallengeLayer::add_challenge_num_callback() {
    // Read back from the record and not counted up here, so the copy matches however many attempts
    // were added.
    today_challenge_num_ = Player::getInstance().get_player_weekly_challenge_today_challenge_num();
    draw_start_button(true);
}

void WeeklyChallengeLayer::start_run() {
    // Set once a run really begins, so a second press cannot spend another attempt while the
    // loading scene takes over. Opening the attempts layer does not set it, and the button stays
    // usable after that.
    if (run_started_) return;
    // Left in the day and week the hub was opened in, a run would spend that week's attempt and
    // its shells would be reset away by the hub on the way back.
    catch_up();
    if (today_challenge_num_ <= 0) {
        auto attempts = WeekgameTimeLayer::create();
        // The callbacks hold a reference to the hub instead of a bare this, so it stays alive as
        // long as they do.
        engine::Ptr<WeeklyChallengeLayer> self(this);
        attempts->set_add_challenge_num_callback([self] { self->add_challenge_num_callback(); });
        attempts->set_go_to_play_callback([self] { self->close_self(); });
        // Running the resets ahead of a purchase matters at the turn of a week: an attempt bought
        // first would be overwritten when the reset sets the count to 2.
        attempts->set_before_buy_callback([self] { self->catch_up(); });
        LayerManager::getInstance().add_layer_to_scene(attempts.get());
        return;
    }
    run_started_ = true;
    Player& p = Player::getInstance();
    // The copy and the record are lowered together, before the scene changes, so the spent attempt
    // is already in the record when the run loads.
    --today_challenge_num_;
    p.set_player_weekly_challenge_today_challenge_num(today_challenge_num_);
    set_text(widget(std::string(kDia) + "button_start/image_mask/text_times"), std::to_string(today_challenge_num_));
    p.set_player_weekly_challenge_conch_once_num(0);
    NotificationUtil::post_daily_task("task_07", 1);
    TalkingDataManager::getInstance().send("周赛次数统计", Value::record({{"参与周赛次数", "次数"}}));
    p.set_player_current_level(0);

    LevelStartRecord record;
    record.weekly_run = true;  // the first board is drawn as the run builds, in the run's own draw
    const std::string role = p.get_player_cur_role_id();
    // The skill comes from the current role: role to skill id, id to skill row, then the columns
    // for the player's level of that role. If the row is not a table, the record keeps its default
    // skill.
    const std::string skill_id = Role_Data::getInstance().get_role_info_by_id(role).get("skill_id").to_string();
    const Value skill = Skill_Data::getInstance().get_skill_info_by_id(skill_id);
    const int level = p.get_player_skill_level(role);
    if (skill.is_table()) {
        record.skill.name = skill.get("class_name").to_string();
        record.skill.change_number = skill.get("change_num").get(level).to_number(1);
        record.skill.fill_threshold = skill.get("trigger_condition").get(level).to_number(30);
        record.skill.skill_level = level;
    }
    auto loading = LoadingScene::create(LoadingScene::LEVEL);
    loading->load_game_scene_tournament_resource(record);
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}

// ---- countdowns ----

std::pair<std::string, std::string> WeeklyChallengeLayer::get_electronic_clock(const engine::CalendarDate& now) {
    // The calendar counts Sunday as 0; here it becomes 7, so the week ends on Sunday night.
    // Wednesday (3) at 22:58:30 is second 82710, which leaves 3690 seconds: 4 days and 01:01:30
    // for the week, 01:01:30 for the day. Exactly at midnight the hours read 24, not 00, so Monday
    // 00:00:00 shows 6 days and 24 hours, a full week.
    const int weekday = now.weekday == 0 ? 7 : now.weekday;
    const int left = 86400 - now.seconds_of_day;
    const int h = left / 3600, m = left % 3600 / 60, s = left % 60;
    return {format("%d天%02d小时%02d分钟%02d秒后结束", 7 - weekday, h, m, s), format("%02d:%02d:%02d", h, m, s)};
}

std::pair<std::string, std::string> WeeklyChallengeLayer::get_electronic_clock() const {
    return get_electronic_clock(engine::Clock::instance().today());
}

void WeeklyChallengeLayer::show_clock() {
    auto [week, day] = get_electronic_clock();
    set_text(widget(std::string(kDia) + "text_time"), week);
    set_text(widget(std::string(kDia) + "panel_day_reward/text_time"), day);
}

// ---- daily tiers and weekly chests ----

engine::Ptr<engine::Widget> WeeklyChallengeLayer::template_copy(const std::string& path) const {
    // A fresh build of the layout holds the template as the designer left it.
    auto fresh = engine::LayoutReader::load(kLayout);
    // The copy takes its own reference before it is detached, so it outlives the fresh layout,
    // which is dropped on return.
    engine::Ptr<engine::Widget> copy(layout_widget(fresh.root.get(), kLayout, path));
    copy->remove_from_parent();
    return copy;
}

engine::Ptr<engine::Widget> WeeklyChallengeLayer::row_copy(const std::string& list_path) const {
    // Finds the row named "panel_1" in a fresh copy of the list. A path that does not lead to a
    // ListView skips the loop and ends in the same exception as a list without that row.
    auto fresh = engine::LayoutReader::load(kLayout);
    auto* list = dynamic_cast<engine::ListView*>(layout_widget(fresh.root.get(), kLayout, list_path));
    for (std::size_t i = 0; list && i < list->item_count(); ++i)
        if (list->item(i)->name() == "panel_1") {
            // The reference is taken before remove_item(), which gives up the list's hold on the
            // row.
            engine::Ptr<engine::Widget> row(dynamic_cast<engine::Widget*>(list->item(i)));
            list->remove_item(i);
            if (row) return row;
        }
    throw std::runtime_error(std::string("layout ") + kLayout + ": \"" + list_path + "\" has no row \"panel_1\"");
}

// The three podium places sit inside the "bar" of the world list's first item. That item must
// therefore stay at index 0; without it this throws.
engine::Widget* WeeklyChallengeLayer::podium(int place) const {
    engine::Node* bar = rank_world_->item(0) ? rank_world_->item(0)->child_by_name("bar") : nullptr;
    auto* panel = bar ? dynamic_cast<engine::Widget*>(bar->child_by_name("panel_" + std::to_string(place))) : nullptr;
    if (!panel) throw std::runtime_error(std::string("layout ") + kLayout + ": the world ranking has no podium place " + std::to_string(place));
    return panel;
}

void WeeklyChallengeLayer::init_today_reward() {
    set_text(widget(std::string(kDia) + "panel_day_reward/text_text"), "单次收集");
    init_pages("panel_day_reward", true);
}

void WeeklyChallengeLayer::init_week_reward() {
    widget(std::string(kDia) + "panel_week_reward/box_des")->set_visible(false);
    init_pages("panel_week_reward", false);
}

// Builds both panels from their tables, one page and one Tier per row. The page number, the index
// in the tier vector and the row number minus one must stay in step, as the page text, the claim
// buttons and the scrolling all rely on it.
void WeeklyChallengeLayer::init_pages(const std::string& panel, bool daily) {
    const std::string at = std::string(kDia) + panel + "/";
    const Value table = ConfigTable::load(daily ? "script/today_reward_info" : "script/week_reward_info");
    auto* view = widget_as<engine::PageView>(at + "reward");
    (daily ? day_pages_ : week_pages_) = view;
    // Clears the pages that came with the layout; the models for the new ones are taken from a
    // fresh build, so they do not depend on these.
    view->remove_all_pages();
    std::vector<Tier>& list = tiers(daily);
    for (int64_t i = 1, n = table.len(); i <= n; ++i) {
        const Value row = table.get(i);
        Tier t;
        t.id = row.get(daily ? "today_reward_id" : "week_reward_id").to_string();
        t.target = row.get("target_num").to_int(0);
        // A daily row has a single reward and a weekly row a list. Wrapping the single one in a
        // list lets claim() pay both with the same loop.
        t.items = daily ? Value::list({row.get("reward_item")}) : row.get("chest_item");
        engine::Ptr<engine::Widget> page = template_copy(at + "reward/panel_reward");
        engine::Node* image = page->child_by_name("image_reward");
        t.stamp = dynamic_cast<engine::Widget*>(image->child_by_name("image_get"));
        t.claim = dynamic_cast<engine::Widget*>(image->child_by_name("button_get"));
        t.stamp->set_visible(false);
        t.claim->set_visible(false);
        if (daily) set_text(image->child_by_name("text_num"), "x" + std::to_string(row.get("reward_item").get("item_num").to_int(0)));
        auto picture = engine::make<engine::ImageView>();
        picture->load_texture(row.get("res_key").to_string(), false);
        picture->set_content_size(image->content_size());
        picture->set_anchor_point({0, 0});
        // The negative order puts the picture behind the stamp and the claim button on the same
        // image.
        image->add_child(picture.get(), -1);
        if (!daily) {
            // Set for weekly tiers alone; elsewhere a null chest means a daily tier without a
            // preview to switch on or off.
            t.chest = picture.get();
            auto preview = ButtonWrap::create();
            preview->wrap(picture.get(), ButtonWrap::EASEIN);
            const Value items = t.items;
            engine::Widget* chest = picture.get();
            preview->addTouchEndCallback([items, chest] {
                UiEffects::play("Click2_Audio");
                std::vector<CommonDialogLayer::Reward> list;
                for (const Value& item : items.as_table().sequence())
                    list.push_back({item.get("item_id").to_string(), static_cast<long>(item.get("item_num").to_number(0))});
                auto bubble = CommonDialogLayer::create();
                bubble->show_on_left(list);
                // The bubble is placed at the middle of the chest in world coordinates. For a
                // chest of 100 by 80 the local point (50, 40) is converted.
                bubble->set_position(chest->convert_to_world_space({chest->content_size().width / 2, chest->content_size().height / 2}));
            });
            buttons_.push_back(preview);
        }
        auto claim_button = ButtonWrap::create();
        claim_button->wrap(t.claim, ButtonWrap::EASEIN);
        // Taken before the push_back below, so it is the index this tier is about to get. The
        // button keeps the index and not a reference, since the vector may move its tiers as it
        // grows.
        const std::size_t index = list.size();
        claim_button->addTouchEndCallback([this, daily, index] {
            UiEffects::play("Click2_Audio");
            claim(daily, index);
        });
        buttons_.push_back(claim_button);
        view->add_page(page.get());
        list.push_back(t);
    }
    view->scroll_to_page(0);
    // Set after the scroll to page 0, so the first target is written by hand below. The bounds
    // check skips page numbers without a tier.
    view->set_page_turned_callback([this, daily, at](std::size_t page) {
        const std::vector<Tier>& list = tiers(daily);
        if (page < list.size()) set_text(widget(at + "text_num"), std::to_string(list[page].target));
    });
    if (!list.empty()) set_text(widget(at + "text_num"), std::to_string(list[0].target));

    auto arrow = [this, view, at](const char* name, bool forward) {
        auto b = wrap_button(at + name);
        b->addTouchEndCallback([view, forward] {
            UiEffects::play("Click2_Audio");
            const std::size_t n = view->page_count();
            // An empty view would otherwise divide by zero. Both arrows wrap: with 5 pages, back
            // from 0 gives (0 + 5 - 1) % 5 = 4 and forward from 4 gives 0. Adding n first keeps
            // the unsigned index from going below zero.
            if (n == 0) return;
            const std::size_t i = view->current_page_index();
            view->scroll_to_page(forward ? (i + 1) % n : (i + n - 1) % n);
        });
        buttons_.push_back(b);
    };
    arrow("button_left", false);
    arrow("button_right", true);

    // A list shorter than its table (the table grew in an update) is extended, unclaimed.
    Player& p = Player::getInstance();
    Value claims = daily ? p.get_player_weekly_challenge_today_reward_info() : p.get_player_weekly_challenge_week_reward_info();
    // A record without a list is treated as an empty one, so every tier gets an entry.
    if (!claims.is_table()) claims = Value::table();
    if (claims.len() < static_cast<int64_t>(list.size())) {
        // Entries are matched to the table by position: with 3 saved and 5 rows, those for indices
        // 3 and 4 are added and the first three keep their state.
        for (std::size_t i = static_cast<std::size_t>(claims.len()); i < list.size(); ++i)
            claims.push(Value::record({{daily ? "today_reward_id" : "week_reward_id", list[i].id}, {"is_get", false}}));
        if (daily) p.set_player_weekly_challenge_today_reward_info(claims);
        else p.set_player_weekly_challenge_week_reward_info(claims);
    }
    // Must come before the page is chosen below, because the visible stamp is what the scrolling
    // code reads as claimed.
    for (auto& t : list)
        if (is_claimed(daily, t)) mark_claimed(t);
    schedule_construction_pages(daily);
}

bool WeeklyChallengeLayer::is_claimed(bool daily, const Tier& t) {
    Player& p = Player::getInstance();
    // An id with no entry in the saved list counts as unclaimed.
    return (daily ? p.get_player_weekly_challenge_today_reward_info_is_get_by_id(t.id)
                  : p.get_player_weekly_challenge_week_reward_info_is_get_by_id(t.id))
        .value_or(false);
}

// The visible stamp doubles as the claimed flag for update_reward() and the page choice, so a tier
// must not be stamped for any other reason.
void WeeklyChallengeLayer::mark_claimed(Tier& t) {
    t.claim->set_touch_enabled(false);
    t.claim->set_visible(false);
    t.stamp->set_visible(true);
    if (t.chest) t.chest->set_touch_enabled(false);
}

// Pays the items, stamps the page, saves the claim, then turns to the next page. Whether the
// target is reached is not tested here: that rests on update_reward() showing the button for
// reached tiers only.
void WeeklyChallengeLayer::claim(bool daily, std::size_t index) {
    Tier& t = tiers(daily)[index];
    Player& p = Player::getInstance();
    const char* reason = daily ? "周赛每日奖励" : "周赛每周奖励";
    for (const Value& item : t.items.as_table().sequence()) {
        const std::string id = item.get("item_id").to_string();
        const int num = item.get("item_num").to_int(0);
        p.add_player_bag_info_by_id(id, num);
        if (id == "item_03") TalkingDataManager::getInstance().sendOnReward(num, reason);
        if (!is_currency(id)) {
            reward_widget_->setItemTexture(Bag_Data::getInstance().get_bag_info_by_id(id).get("res_key").to_string());
            reward_widget_->setTouchEnabled(true);
            reward_widget_->runAction();
        }
    }
    mark_claimed(t);
    if (daily) p.set_player_weekly_challenge_today_reward_info_is_get_by_id(t.id, true);
    else p.set_player_weekly_challenge_week_reward_info_is_get_by_id(t.id, true);
    // Runs after mark_claimed(), so the tier just paid counts as claimed and the view moves past
    // it.
    turn_after_claim(daily);
}

namespace {
// A tier is in one of three states: claimed, claimable (reached and not yet claimed) or waiting
// (neither).
struct TierState {
    bool reached, claimed;
    bool claimable() const { return reached && !claimed; }
    bool waiting() const { return !reached && !claimed; }
};
std::vector<TierState> states(const std::vector<int>& targets, const std::vector<bool>& claimed, int count) {
    std::vector<TierState> s;
    // A count equal to the target is enough. Where the claimed list is shorter than the targets,
    // the missing entries count as unclaimed.
    for (std::size_t i = 0; i < targets.size(); ++i) s.push_back({count >= targets[i], i < claimed.size() && claimed[i]});
    return s;
}
}  // namespace

// Claimable tiers win over waiting ones wherever they stand. With targets 10, 20, 30, the second
// claimed and a count of 25, the third is waiting but the first is claimable, so index 0 is
// returned. If the first is claimed instead and the count is 15, nothing is claimable and the
// waiting second gives index 1.
std::optional<std::size_t> WeeklyChallengeLayer::page_after_claim(const std::vector<int>& targets,
                                                                  const std::vector<bool>& claimed, int count) {
    const auto s = states(targets, claimed, count);
    const std::size_t n = s.size();
    bool any_claimable = false;
    for (const auto& t : s) any_claimable = any_claimable || t.claimable();
    // The search starts at the second tier whichever one was claimed, and looks at the first last.
    // With no tiers the loop does not run, so the modulo never sees zero.
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t i = k % n;  // tiers 2, 3, ..., n, then 1
        if (s[i].claimable() || (!any_claimable && s[i].waiting())) return i;
    }
    // Reached when every tier is claimed; the caller then leaves the view on its page.
    return std::nullopt;
}

void WeeklyChallengeLayer::turn_after_claim(bool daily) {
    std::vector<int> targets;
    std::vector<bool> claimed;
    for (const auto& t : tiers(daily)) {
        targets.push_back(t.target);
        claimed.push_back(t.stamp->visible());
    }
    if (auto page = page_after_claim(targets, claimed, count_for(daily))) (daily ? day_pages_ : week_pages_)->scroll_to_page(*page);
}

// For every claimed tier, the one after it may be where the player goes next; the last such
// scroll decides. With every tier claimed, the last page.
void WeeklyChallengeLayer::schedule_construction_pages(bool daily) {
    const std::vector<Tier>& list = tiers(daily);
    std::vector<int> targets;
    std::vector<bool> claimed;
    for (const auto& t : list) {
        targets.push_back(t.target);
        claimed.push_back(t.stamp->visible());
    }
    const auto s = states(targets, claimed, count_for(daily));
    // Starting from "not empty" keeps an empty list from counting as all claimed, which would make
    // s.size() - 1 below wrap to a huge page number.
    bool any_claimable = false, all_claimed = !s.empty();
    for (const auto& t : s) {
        any_claimable = any_claimable || t.claimable();
        all_claimed = all_claimed && t.claimed;
    }
    std::optional<std::size_t> target;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!s[i].claimed) continue;
        // The tier after the last is the first. With targets 10, 20, 30, the first two claimed and
        // a count of 25, the first points at a claimed tier and is passed over, and the second
        // points at the waiting third, so page 2 is chosen.
        const std::size_t next = (i + 1) % s.size();
        if (s[next].claimable() || (s[next].waiting() && !any_claimable)) target = next;
    }
    if (all_claimed) target = s.size() - 1;
    // With nothing claimed yet no target is found, and the view stays on the first page.
    if (!target) return;
    engine::PageView* view = daily ? day_pages_ : week_pages_;
    const std::size_t page = *target;
    // The serial number gives each scheduled scroll its own key, so the daily and the weekly one
    // do not share a name.
    schedule_once([view, page](double) { view->scroll_to_page(page); },
                  std::string("weekly_page_") + (daily ? "day" : "week") + std::to_string(++page_serial_), kPageDelay);
}

void WeeklyChallengeLayer::update_reward() {
    // Only ever shows claim buttons; hiding them is left to mark_claimed() and catch_up(). It
    // works on the copied counts, so read_record() has to come first after a reset.
    for (bool daily : {true, false})
        for (auto& t : tiers(daily))
            if (!t.stamp->visible() && count_for(daily) >= t.target) t.claim->set_visible(true);
    auto* collect = widget_as<engine::Text>(std::string(kRank) + "text_collect");
    // A week's count of many digits is drawn smaller, between the world tab and the panel's edge.
    const engine::Rect tab = widget(std::string(kRank) + "button_world")->bounding_box();
    // The label and the tab are both children of the rank panel, so its position, the tab's right
    // edge and the panel's width are in the same coordinates and can be compared directly.
    collect->set_max_width(centred_room(collect->position().x, tab.origin.x + tab.size.width,
                                        widget("node/image_rank")->content_size().width));
    collect->set_string(format("我的收集：%d个", conch_count_));
}

// ---- rankings ----

std::optional<bool> WeeklyChallengeLayer::sheet_opens(double d) {
    // A drag of more than 30 decides by its direction: 50 opens, -50 closes. A shorter one is sent
    // back where it came from: 10 upwards closes again, -10 opens again. Exactly 0, as for a plain
    // tap, and exactly 30 or -30 give no decision.
    if (d > 30 || (d > -30 && d < 0)) return true;
    if (d < -30 || (d > 0 && d < 30)) return false;
    return std::nullopt;
}

void WeeklyChallengeLayer::drag_sheet(engine::Widget::TouchEvent e) {
    engine::Widget* sheet = widget("node/image_rank");
    const double y = sheet->last_touch().location.y;
    using E = engine::Widget::TouchEvent;
    if (e == E::Began) {
        // Two marks are kept: the first measures the whole drag at release, the last gives the
        // step for each move.
        drag_first_y_ = drag_last_y_ = y;
    } else if (e == E::Moved) {
        // Upwards is open, so kSheetClosedY must not exceed kSheetOpenY, or std::clamp has no
        // defined result.
        const double to = std::clamp(sheet->position().y + (y - drag_last_y_), kSheetClosedY, kSheetOpenY);
        sheet->set_position(sheet->position().x, to);
        // Updated even when the sheet is held at a limit, so it follows at once when the finger
        // turns back.
        drag_last_y_ = y;
    } else {
        // Release and cancel both end here. The finger's whole travel is judged, not how far the
        // clamped sheet moved.
        const auto open = sheet_opens(y - drag_first_y_);
        if (!open) return;
        // Ends a slide still running from an earlier drag, so two moves do not compete for the
        // position.
        sheet->stop_all_actions();
        sheet->run_action(engine::MoveTo::create(kSheetMoveTime, {sheet->position().x, *open ? kSheetOpenY : kSheetClosedY}).get());
        // The lists take touches only while the sheet is open, matching init_rank(), which
        // switches them off at the start.
        rank_friends_->set_touch_enabled(*open);
        rank_world_->set_touch_enabled(*open);
    }
}

// The list pointers must be set before select_tab() and the friends request, which use them at
// once. Friends are fetched straight away, the world ranking when its tab is first chosen.
void WeeklyChallengeLayer::init_rank() {
    rank_friends_ = widget_as<engine::ListView>(std::string(kRank) + "node/rank_friends");
    rank_world_ = widget_as<engine::ListView>(std::string(kRank) + "node/rank_world");
    rank_friends_->set_touch_enabled(false);
    rank_world_->set_touch_enabled(false);
    engine::Widget* sheet = widget("node/image_rank");
    sheet->set_touch_enabled(true);
    sheet->set_touch_callback([this](engine::Widget*, engine::Widget::TouchEvent e) { drag_sheet(e); });
    auto tab = [this](const char* name, bool friends) {
        auto b = wrap_button(std::string(kRank) + name);
        b->addTouchEndCallback([this, friends] {
            UiEffects::play("Click2_Audio");
            select_tab(friends);
        });
        buttons_.push_back(b);
    };
    tab("button_friends", true);
    tab("button_world", false);
    select_tab(true);
    request_getfriendRanklist();
}

void WeeklyChallengeLayer::select_tab(bool friends) {
    rank_friends_->set_visible(friends);
    rank_world_->set_visible(!friends);
    auto look = [this](const char* button, const char* label, bool selected) {
        auto* b = widget_as<engine::ImageView>(std::string(kRank) + button);
        b->load_texture(selected ? "images/weekgame/btn_checked.png" : "images/weekgame/btn_unchecked.png");
        b->set_color(selected ? engine::Color3{255, 255, 255} : engine::Color3{200, 230, 220});
        widget(std::string(kRank) + button + "/" + label)
            ->set_color(selected ? engine::Color3{162, 61, 11} : engine::Color3{4, 100, 71});
    };
    look("button_friends", "text_friends", friends);
    look("button_world", "text_world", !friends);
    if (!friends && !world_requested_) {
        // Set when the request is sent and not when it is answered, so switching tabs while
        // waiting does not send a second one.
        world_requested_ = true;
        request_getRanklist();
    }
}

// An empty result tells set_avatar() to fetch the picture at headUrl, which happens when sex is
// "0" and a URL is given. Otherwise sex is an avatar number counted from 0: "7" gives head_08.
// "42", "1a" and "123" all end at head_01, through the range check, the digit check and the length
// check.
std::string WeeklyChallengeLayer::head_picture(const Value& row) {
    const std::string sex = row.get("sex").to_string();
    if (sex == "0" && !row.get("headUrl").to_string().empty()) return "";
    int index = 0;
    if (sex.size() == 1 || sex.size() == 2) index = std::atoi(sex.c_str());
    // Outside "0" to "15" there is no built-in avatar: the first stands in.
    if (index < 0 || index > 15 || sex.find_first_not_of("0123456789") != std::string::npos) index = 0;
    const Value head = Head_Data::getInstance().get_head_info_by_id(format("head_%02d", index + 1));
    return head.get("res_key").to_string();
}

void WeeklyChallengeLayer::set_avatar(engine::ImageView* image, const Value& row) {
    if (!image) return;
    const std::string picture = head_picture(row);
    if (!picture.empty()) {
        image->load_texture(picture);
        return;
    }
    const std::string guid = row.get("guid").to_string();
    // The id names the picture for both the fetch and the path lookup, so one that does not pass
    // the check stops here and the image keeps what the layout gave it.
    if (!AppGlobals::is_file_safe_id(guid)) return;
    // The fetch may finish late. The image is held so that it still exists then, while the weak
    // pointer lets the callback do nothing once the hub itself is gone.
    engine::Ptr<engine::ImageView> held(image);
    std::weak_ptr<bool> alive = alive_;
    global_create_social_head(guid, row.get("headUrl").to_string(), [held, guid, alive](std::optional<int>) {
        if (alive.expired()) return;
        auto path = global_social_head_path(guid);
        // A fetch that left no file on disk changes nothing, and the row keeps its picture from
        // the layout.
        if (path && engine::FileUtils::is_file(*path)) held->load_texture(*path);
    });
}

void WeeklyChallengeLayer::fill_row(engine::Widget* row, const Value& data, bool with_rank) {
    // Podium places pass false: the place itself shows the rank. List rows print the rank the
    // server sent.
    if (with_rank) set_text(row->child_by_name("text_rank_num"), data.get("rank").to_string());
    // Prepared before the name is set, so a long name is already held to one line when it is
    // written.
    if (auto* name = dynamic_cast<engine::Text*>(row->child_by_name("text_name"))) keep_on_one_line(name);
    set_text(row->child_by_name("text_name"), data.get("name").to_string());
    set_text(row->child_by_name("text_num"), data.get("score").to_string());
    set_avatar(dynamic_cast<engine::ImageView*>(row->child_by_name("image_id")), data);
}

void WeeklyChallengeLayer::request_getfriendRanklist() {
    // Drops the rows that came with the layout; new ones are modelled on a fresh build by
    // row_copy().
    rank_friends_->remove_all_items();
    RPC::get_instance().call_bind(
        "TAMO/seaVenture/getfriendRanklist", Value::list({AppGlobals::instance().player_id()}), this,
        [this](int status, const Value& content, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) {
                engine::log("request error");
                return;
            }
            // Cleared again on the reply, so that its rows replace whatever the list holds by then
            // and are not added to it. On a failed request this is not reached.
            rank_friends_->remove_all_items();
            if (content.is_table())
                for (const Value& row : content.as_table().sequence()) {
                    engine::Ptr<engine::Widget> item = row_copy(std::string(kRank) + "node/rank_friends");
                    fill_row(item.get(), row, true);
                    rank_friends_->push_back_item(item.get());
                }
            engine::ListView* list = rank_friends_;
            schedule_once([list](double) {
                // Makes the scrolled area taller by kListTail, which leaves room past the last
                // friend.
                list->set_inner_size({list->inner_size().width, list->inner_size().height + kListTail});
            }, "weekly_friends_tail", kPageDelay);
        });
}

void WeeklyChallengeLayer::request_getRanklist() {
    // The list keeps its podium; the template row is only a model.
    while (rank_world_->item_count() > 1) rank_world_->remove_item(1);
    // Hidden until the reply fills them, so with only two players ranked the third place stays
    // hidden.
    for (int i = 1; i <= 3; ++i) podium(i)->set_visible(false);
    RPC::get_instance().call_bind(
        "TAMO/seaVentureMgr/showRanklist", Value::table(), this,
        [this](int status, const Value& content, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) {
                engine::log("request error");
                return;
            }
            // A reply that is not a table counts as an empty ranking.
            const int64_t n = content.is_table() ? content.len() : 0;
            for (int64_t i = 1; i <= n; ++i) {
                const Value row = content.get(i);
                // The order of the reply decides the podium, not the rank field. With five rows, 1
                // to 3 fill the places and 4 and 5 become list rows.
                if (i <= 3) {
                    engine::Widget* place = podium(static_cast<int>(i));
                    place->set_visible(true);
                    fill_row(place, row, false);
                    continue;
                }
                engine::Ptr<engine::Widget> item = row_copy(std::string(kRank) + "node/rank_world");
                fill_row(item.get(), row, true);
                rank_world_->push_back_item(item.get());
            }
            // Two invisible rows leave blank space under the last player. Five ranked players thus
            // make five list items: the podium, two rows and two spares.
            if (n >= 3)
                for (int k = 0; k < 2; ++k) {
                    engine::Ptr<engine::Widget> spare = row_copy(std::string(kRank) + "node/rank_world");
                    spare->set_visible(false);
                    rank_world_->push_back_item(spare.get());
                }
        });
}
