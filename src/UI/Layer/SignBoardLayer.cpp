/*
 * Builds the monthly board from the "script/sign_info" table and the player's stored sign state,
 * and pays one day's reward per claim. The static day rule settles the stored count, day and flag
 * first; the constructor then copies count and flag into members, and the marks, the pen and the
 * buttons follow those copies. claim() writes the profile, pays the reward, then leaves the pen
 * mark and the closing to two timers. The stored day and its date are written as a pair, because
 * the day rule trusts the date only while both agree.
 */
#include "UI/Layer/SignBoardLayer.h"

#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/RewardGrant.h"
#include "UI/Widget/SignPenWidget.h"
#include "core/ConfigTable.h"
#include "core/DayChange.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
constexpr const char* kReason = "签到";
constexpr const char* kCounter = "last_sign_day";

Player& player() { return Player::getInstance(); }
// Loaded on the first call and kept for the rest of the run, so later boards read the same table.
const Value& sign_info() {
    static const Value table = ConfigTable::load("script/sign_info");
    return table;
}
Value day_items(int day) { return sign_info().get(day).get("add_item"); }
// 20241231 gives 202412 and 20250101 gives 202501, so a plain comparison also orders months across
// a year end.
int64_t month_of(int64_t yyyymmdd) { return yyyymmdd / 100; }
}  // namespace

// The month restarts when the last claim (or restart) lies in an earlier month; without its
// date, on the 1st unless the stored day is already 1.
void SignBoardLayer::apply_day_rule(const engine::CalendarDate& today) {
    Player& p = player();
    const int stored = p.get_last_sign_day();
    const auto date = p.get_reset_date(kCounter);
    // The date counts only if it is present, passes day_of_year and ends in the stored day, as
    // 20240315 does with 15. Otherwise the day number alone decides.
    const bool dated = date && DayChange::day_of_year(*date) && *date % 100 == stored;
    const bool restart = dated ? month_of(today.ordinal()) > month_of(*date) : today.day == 1 && stored != 1;
    if (restart) {
        p.set_num_sign(0);
        p.set_today_is_sign(false);
        // Year 2024 and month 3 give 20240301, which agrees with the day 1 stored next, so a later
        // call in the same month finds a matching pair and does not restart again.
        p.set_reset_date(kCounter, today.year * 10000LL + today.month * 100 + 1);
        p.set_last_sign_day(1);
    }
    // The profile is read again because the restart may just have changed it. Once all 28 days are
    // claimed the flag is left alone until a restart clears the count.
    if (DayChange::new_day_of_month(today, p.get_last_sign_day(), p.get_reset_date(kCounter)) &&
        p.get_num_sign() < kDays)
        p.set_today_is_sign(false);
}

// Not a pure query: the rule may write a restart or a cleared flag to the profile before the
// answer is read.
bool SignBoardLayer::can_sign(const engine::CalendarDate& today) {
    apply_day_rule(today);
    return !player().get_today_is_sign() && player().get_num_sign() < kDays;
}

SignBoardLayer::SignBoardLayer(std::optional<int64_t> time_stamp)
    : ModalLayer("SignBoardLayer", "sign_board.csb", "sign_board") {
    auto& clock = engine::Clock::instance();
    today_ = clock.local_date(time_stamp ? *time_stamp : clock.now_seconds());
    // day_cell() looks cells up through list_, so this must be set before build_grid() runs.
    list_ = widget(kPanel + "listview_1");
    build_grid();

    // Must precede the two reads below, since it may reset both the count and the flag.
    apply_day_rule(today_);
    num_sign_ = player().get_num_sign();
    today_is_sign_ = player().get_today_is_sign();
    widget_as<engine::Text>(kPanel + "text_month")->set_string(std::to_string(today_.month));
    for (int d = 1; d <= num_sign_ && d <= kDays; ++d) day_cell(d)->find_descendant("image_get")->set_visible(true);
    // The pen marks the next day to be claimed, also when today's claim is already done; after day
    // 28 there is none.
    if (num_sign_ < kDays) day_cell(num_sign_ + 1)->find_descendant("image_pen")->set_visible(true);
    widget_as<engine::Text>(kPanel + "button_get/text_get")->set_string("领取");
    // One of the two buttons shows at a time, so the close button stays hidden while a claim is
    // still open.
    const bool offer = !today_is_sign_ && num_sign_ < kDays;
    widget(kPanel + "button_get")->set_visible(offer);
    widget(kPanel + "button_close")->set_visible(!offer);

    auto get = wrap_button(kPanel + "button_get");
    get->addTouchEndCallback([this] { claim(); });
    wrap_close_button(kPanel + "button_close");
    bag_reward_ = BagRewardWidget::create();
    add_child(bag_reward_.get(), 2);
}

// Days count from 1, list rows from 0 and the cell names from 1: day 8 is row 7 / 6 = 1 and cell 7
// % 6 + 1 = "day_2". Null when the row or the cell is not found.
engine::Widget* SignBoardLayer::day_cell(int day) const {
    auto* list = dynamic_cast<engine::ListView*>(list_);
    auto* row = list->item(static_cast<std::size_t>((day - 1) / kColumns));
    return row ? dynamic_cast<engine::Widget*>(row->child_by_name("day_" + std::to_string((day - 1) % kColumns + 1)))
               : nullptr;
}

void SignBoardLayer::build_grid() {
    auto* list = dynamic_cast<engine::ListView*>(list_);
    list->remove_all_items();
    for (int r = 1; r <= kRows; ++r) list->push_back_item(layout_copy(kPanel + "listview_1/panel_1").get());
    // Five rows of six make 30 cells, so 29 and 30 are hidden.
    for (int d = kDays + 1; d <= kRows * kColumns; ++d) day_cell(d)->set_visible(false);
    for (int d = 1; d <= kDays; ++d) {
        engine::Widget* cell = day_cell(d);
        cell->find_descendant("image_get")->set_visible(false);
        cell->find_descendant("image_pen")->set_visible(false);
        dynamic_cast<engine::Text*>(cell->find_descendant("text_day"))->set_string(std::to_string(d));
        auto* picture = dynamic_cast<engine::ImageView*>(cell->find_descendant("image_1"));
        auto* amount = dynamic_cast<engine::Text*>(cell->find_descendant("text_num"));
        Value items = day_items(d);
        // An ordinary day shows just the first item of its entry, though claim() pays every item
        // listed.
        if (d % 7 != 0) {
            Value first = items.get(1);
            picture->load_texture(CommonDialogLayer::item_picture(first.get("item_id").to_string()));
            amount->set_string(RewardGrant::amount_text(first.get("item_num").to_int()));
            continue;
        }
        if (auto* image = dynamic_cast<engine::ImageView*>(cell))
            image->load_texture(d == 7 ? "images/section/sign_red_left.png" : "images/section/sign_red.png");
        // Day 7 loads sign_box_2 and day 28 loads sign_box_5.
        picture->load_texture("images/section/sign_box_" + std::to_string(d / 7 + 1) + ".png");
        amount->set_visible(false);
        std::vector<CommonDialogLayer::Reward> rewards;
        for (int64_t i = 1, n = items.len(); i <= n; ++i)
            rewards.push_back({items.get(i).get("item_id").to_string(), items.get(i).get("item_num").to_int()});
        auto box = ButtonWrap::create();
        box->wrap(picture, ButtonWrap::NORMAL);
        // The rewards are captured by copy, because the press comes after this loop's vector is
        // gone.
        box->addTouchEndCallback([picture, rewards] {
            UiEffects::play("Click2_Audio");
            auto bubble = CommonDialogLayer::create();
            bubble->show_on_right(rewards);
            bubble->set_position(picture->convert_to_world_space({0, 0}));
        });
    }
}

void SignBoardLayer::claim() {
    if (today_is_sign_ || is_closing()) return;
    // A second board of the day (the hub's own, opened while this one waited for the server
    // time) may have taken the claim: this one then reads as signed and pays nothing.
    if (player().get_today_is_sign()) {
        today_is_sign_ = true;
        widget(kPanel + "button_close")->set_visible(true);
        widget(kPanel + "button_get")->set_visible(false);
        return;
    }
    UiEffects::play("Click2_Audio");
    // With 3 days claimed this is day 4. num_sign_ itself is not raised; today_is_sign_, set next,
    // is what stops a second claim on this board.
    const int n = num_sign_ + 1;
    today_is_sign_ = true;
    NotificationUtil::post(NotificationUtil::EventType::sign_in_image_mark_event);
    Player& p = player();
    // Date and day are stored together from the same today_, which keeps the pair valid for the
    // day rule.
    p.set_reset_date(kCounter, today_.ordinal());
    p.set_last_sign_day(today_.day);
    p.set_today_is_sign(true);
    p.set_num_sign(n);
    widget(kPanel + "button_close")->set_visible(true);
    widget(kPanel + "button_get")->set_visible(false);

    engine::Widget* cell = day_cell(n);
    // Only the mark waits: the reward is paid below at once, the pen appears after 0.6 and the
    // board starts to close after 1.1.
    schedule_once(
        [cell](double) {
            auto pen = SignPenWidget::create();
            pen->set_position(cell->find_descendant("image_1")->position());
            cell->add_child(pen.get(), 1);
            auto* got = cell->find_descendant("image_get");
            got->set_visible(true);
            got->find_descendant("image_get_0")->set_visible(false);
            cell->find_descendant("image_pen")->set_visible(false);
        },
        "sign_pen", kPenDelay);
    Value items = day_items(n);
    for (int64_t i = 1, len = items.len(); i <= len; ++i) {
        Value item = items.get(i);
        RewardGrant::grant(item.get("item_id").to_string(), item.get("item_num").to_int(), kReason, bag_reward_.get());
    }
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    schedule_once([this](double) { close_self(); }, "sign_close", kCloseDelay);
}

// The board's timeline ends its closing with the album's event name.
void SignBoardLayer::on_frame_event(const std::string& name) {
    if (name == "book_out_end") remove_self();
}

void SignBoardLayer::before_close() {
    if (close_callback_) close_callback_();
    set_list_fade_out(list_);
}
