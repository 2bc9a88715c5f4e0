/*
 * Runs a prize wheel whose result is settled before it moves: a press takes the price, draws a
 * row, stores the day's count and grants the prize, and the turn then plays out that row. Control
 * passes from the turn to a roll-back, if one is due, and on to the steps that free the buttons
 * and choose the next button mode. A per-frame update reads the wheel's rotation to lean the
 * pointer and run the lights, comparing it with values kept from the frame before.
 */
#include "UI/Layer/WheelLayerEx.h"

#include <cmath>

#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/RewardGrant.h"
#include "core/ConfigTable.h"
#include "core/DayChange.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/ResourceManager.h"
#include "core/TableOdds.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "core/Wheel_Reward_Data.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseCurves.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
const std::string kFrame = kPanel + "image_dia_1/";
constexpr const char* kCounter = "last_wheel_day";
constexpr const char* kLabel = "大转盘";
constexpr double kStartAngle = 360;
constexpr double kPegOffset = 20;  // half a sector less the peg's width: where a sector begins
constexpr int kSpinsADay = 3;
Player& player() { return Player::getInstance(); }

// fmod keeps the sign of its first argument, so a negative remainder is lifted by m: -10 with m =
// 45 gives 35.
double positive_mod(double a, double m) {
    double r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}
}  // namespace

// Sector 0 begins at 20 degrees, so smaller rotations belong to the last sector: 10 gives
// floor(-10 / 45) = -1, which wraps to 7. Full turns drop out in the same step.
int WheelLayerEx::index_of(double rotation) {
    return static_cast<int>(positive_mod(std::floor((rotation - kPegOffset) / kSlotStep), kSlots));
}

double WheelLayerEx::overload_of(double rotation) { return positive_mod(rotation - kPegOffset, kSlotStep); }

// The stop lies strictly between 31.5 and 75.5 degrees into the row's place, so that it is never
// on a peg: a stop up to 11 degrees past the sector's far peg rolls back over it, one anywhere
// else stays where it is.
double WheelLayerEx::target_angle(int row, double u) { return (row - 1) * kSlotStep + 31.5 + 44 * u; }

// The wheel goes back by the whole overload plus a margin of up to 5 degrees, which puts the rest
// in the sector before the peg. Row 1 with u near 1 stops near 75.5, an overload of 10.5; it turns
// back about 15.3 and rests near 60.2, in sector 0 again.
double WheelLayerEx::roll_back_degrees(double overload) {
    if (overload > kOverloadWindow) return 0;
    // A stop exactly on a peg still rolls back a little, so it rests on the prize's side.
    return overload + 5 * std::max(overload, 1.0) / kOverloadWindow;
}

double WheelLayerEx::rest_angle(double stop) { return stop - roll_back_degrees(overload_of(stop)); }

WheelLayerEx::WheelLayerEx(int64_t time_stamp)
    : ModalLayer("WheelLayerEx", "luckyroller.csb", "luckyroller"), time_stamp_(time_stamp) {
    wheel_ = widget(kFrame + "image_rotate");
    pointer_ = widget(kFrame + "image_pointer");
    pointer_->set_anchor_point({0.5, 0.69});
    pointer_->set_position(pointer_->position().x, pointer_->position().y - 20);
    lights_ = std::make_unique<WheelLights>(widget(kPanel + "image_dia_1"));
    install_stick();
    wrap_ok_ = wrap_button(kFrame + "button_rotate");
    wrap_ok_->addTouchEndCallback([this] { press(); });
    wrap_close_ = wrap_close_button(kPanel + "button_close");
    change_button_mode(FREE);
    elastic_action(wrap_ok_->getImage());

    // start: the wheel at rest, the pointer on it, the lights waiting, one update a frame while
    // on the scene
    wheel_->set_rotation(kStartAngle);
    // At 360 these are sector 7 and 25 degrees past its peg, outside the window, so the pointer
    // starts at 0. Left at their zero defaults, they would make the first update spring the
    // pointer while the wheel stands still.
    last_index_ = index_of(kStartAngle);
    last_overload_ = overload_of(kStartAngle);
    last_pointer_overload_ = last_overload_ < kOverloadWindow ? last_overload_ : 0;
    pointer_->set_rotation(-3 * last_pointer_overload_);
    lights_->change_light_mode(WheelLights::IDLE, kStartAngle);
    schedule(
        [this](double dt) {
            update_pointer();
            lights_->update(dt, wheel_->rotation());
        },
        "wheel_update");
    // Comes after the elastic action has started: when the day's spins are used up it switches to
    // DISABLE, which has to stop that action.
    init_data();
}

double WheelLayerEx::wheel_rotation() const { return wheel_->rotation(); }

void WheelLayerEx::install_stick() {
    for (int k = 1; k <= kSlots; ++k) {
        auto peg = ResourceManager::getInstance().getSpriteByKey("LUCKY_LIGHT_STICK");
        if (!peg) continue;
        if (peg->path().empty()) {  // without its picture a peg stands in as a slim post
            peg->set_content_size({16, 44});
            peg->set_color({170, 120, 110});
        }
        // Pegs sit half a sector off the multiples of 45, on a circle of radius 361 round (370,
        // 370). The rotation below is 90 minus this angle: k = 1 gives -22.5 and 112.5.
        const double a = (-45.0 * k + 22.5) * M_PI / 180;
        peg->set_position(370 + 361 * std::cos(a), 370 + 361 * std::sin(a));
        peg->set_rotation(45.0 * k + 67.5);
        wheel_->add_child(peg.get(), 2);
    }
}

// Looked up by the spins already made, so press gets the cost of the spin it starts and
// end_of_spin that of the next one.
int WheelLayerEx::price_of(int spins_made) const { return prices_.get(spins_made).to_int(); }

void WheelLayerEx::init_data() {
    luck_free_callback_ = nullptr;
    prizes_ = Wheel_Reward_Data::getInstance().get_wheel_reward_info_vector();
    prices_ = ConfigTable::load("script/wheel_need_jewel_info");
    set_item();
    Player& p = player();
    const engine::CalendarDate today = engine::Clock::instance().local_date(time_stamp_);
    // The flag and count must be cleared before they are read below, or yesterday's three spins
    // would disable today's button. With the flag clear, the FREE mode set by the constructor
    // stays.
    if (DayChange::new_day_of_year(today, p.get_last_wheel_day(), p.get_reset_date(kCounter))) {
        p.set_today_is_wheel(false);
        p.set_num_wheel(0);
    }
    const int n = p.get_num_wheel();
    if (p.get_today_is_wheel()) {
        if (n >= kSpinsADay) change_button_mode(DISABLE);
        else {
            change_button_mode(PAY);
            set_rotate_price(price_of(n));
        }
    }
    dim_ = RewardGrant::add_reward_layers(this, bag_reward_);
    widget_as<engine::Text>(kPanel + "image_dia_2/text_title")
        ->set_string(ResourceManager::getInstance().getTextStringByKey("WheelLayerEx_1").value_or(""));
}

void WheelLayerEx::set_item() {
    if (prizes_.len() != kSlots) return;
    for (int i = 1; i <= kSlots; ++i) {
        Value row = prizes_.get(i);
        // Children are numbered against the prize order: row 1 fills child 8, row 8 fills child 1.
        engine::Widget* slot = widget(kFrame + "image_rotate/" + std::to_string(kSlots + 1 - i));
        if (auto* image = dynamic_cast<engine::ImageView*>(slot->child_by_name("image_item")))
            image->load_texture(row.get("img").to_string());
        if (auto* text = dynamic_cast<engine::Text*>(slot->child_by_name("text_num")))
            text->set_string(RewardGrant::amount_text(row.get("num").to_int()));
    }
}

void WheelLayerEx::change_button_mode(BUTTON_MODE mode) {
    mode_ = mode;
    widget(kFrame + "button_rotate/panel_free")->set_visible(mode == FREE);
    widget(kFrame + "button_rotate/panel_price")->set_visible(mode == PAY);
    widget(kFrame + "image_lib")->set_visible(mode == DISABLE);
    // FREE and PAY do not enable the button again; after a spin that is left to rotate_complete.
    if (mode == DISABLE) {
        wrap_ok_->disable();
        wrap_ok_->getImage()->stop_action_by_tag(ELASTIC_ACTION_TAG);
    }
}

void WheelLayerEx::set_rotate_price(int price) {
    if (auto path = ResourceManager::getInstance().getPicturePathByKey("LUCKY_JEWEL"))
        widget_as<engine::ImageView>(kFrame + "button_rotate/panel_price/image_price")->load_texture(*path);
    widget_as<engine::Text>(kFrame + "button_rotate/panel_price/text_price")->set_string(std::to_string(price));
}

void WheelLayerEx::press() {
    if (spinning_ || mode_ == DISABLE || is_closing()) return;
    Player& p = player();
    const int n = p.get_num_wheel();
    const int price = price_of(n);
    auto& analytics = TalkingDataManager::getInstance();
    // Too few jewels ends the press before anything is taken, drawn or counted, so no spin is used
    // up.
    if (p.get_player_jewel() < price) {
        LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Jewel).get());
        auto toast = WarningLayer::create();
        toast->set_text_string(ResourceManager::getInstance().getTextStringByKey("needJewel").value_or("钻石不足"));
        LayerManager::getInstance().add_layer_to_scene(toast.get());
        return;
    }
    p.add_player_jewel(-price);
    if (price > 0) {
        analytics.sendOnPurchase("幸运大转盘购买次数", 1, price);
        analytics.send(kLabel, Value::record({{"玩家累计使用钻石转转盘次数", "次数"}}));
    }
    analytics.send(kLabel, Value::record({{"玩家累计总转转盘次数", "总数"}}));
    NotificationUtil::post_daily_task("task_05", 1);
    wrap_close_->setDarkButton(false);
    widget(kFrame + "button_rotate/panel_free")->set_visible(false);
    widget(kFrame + "button_rotate/panel_price")->set_visible(false);
    UiEffects::play("Click2_Audio");

    // Rows count from 1, so a draw below 1 falls back to the first row.
    const int row = std::max(1, TableOdds::draw(prizes_));
    last_prize_ = row;
    const engine::CalendarDate today = engine::Clock::instance().local_date(time_stamp_);
    // Both forms of the date are stored because init_data hands both to its new-day test.
    p.set_reset_date(kCounter, today.ordinal());
    p.set_last_wheel_day(today.day_of_year);
    p.set_today_is_wheel(true);
    p.set_num_wheel(n + 1);
    Value prize = prizes_.get(row);
    analytics.send(kLabel, Value::record({{"各奖励获取的次数", prize.get("reward_text")}}));
    const std::string item = prize.get("item_id").to_string();
    const int amount = prize.get("num").to_int();
    if (item == "item_03") {
        // Currency is added without changing the top bar, where a new total would give the prize
        // away while the wheel still turns.
        p.add_player_jewel_without_change_top_bar(amount);
        analytics.sendOnReward(amount, "幸运大转盘获得");
    } else if (item == "item_02") {
        p.add_player_gold_without_change_top_bar(amount);
    } else {
        p.add_player_bag_info_by_id(item, amount);
    }
    rotate(row, [this, row] { end_of_spin(row); });
    // Runs as the turn begins, unlike luck_free_callback_, which waits for its end.
    if (ok_callback_) ok_callback_();
}

void WheelLayerEx::rotate(int target_index, std::function<void()> finish) {
    finish_callback_ = std::move(finish);
    spinning_ = true;
    const double t = target_angle(target_index, ProcessRandom::generator().next_double());
    const double c = positive_mod(wheel_->rotation(), 360);
    // The way forward from c to t, always above 0. From rest at 360, c is 0; row 3 with u = 0.5
    // gives t = 143.5, so the wheel turns 1800 + 143.5 degrees and stops in sector 2.
    const double offset = t > c ? t - c : 360 - c + t;
    wrap_ok_->disable();
    wrap_close_->disable();
    wrap_ok_->getImage()->stop_action_by_tag(ELASTIC_ACTION_TAG);
    lights_->change_light_mode(WheelLights::FOLLOW, wheel_->rotation());
    auto turn = engine::ActionEase::create(engine::RotateBy::create(kTurnTime, offset + kTurns * 360.0),
                                           [](double x) { return engine::ease_curve::rate_in_out(x, 3); });
    // The roll-back is worked out when the turn has ended, from the rotation actually reached.
    auto roll_back = engine::CallFunc::create([this] {
        const double back = roll_back_degrees(overload_of(wheel_->rotation()));
        if (back <= 0) return rotate_complete();
        // The time follows the overload: 6 seconds at 11, about 0.55 at 1 or less.
        const double time = 6 * std::max(overload_of(wheel_->rotation()), 1.0) / kOverloadWindow;
        wheel_->run_action(engine::Sequence::create(
                               engine::ActionEase::create(engine::RotateBy::create(time, -back), engine::ease_curve::sine_in_out),
                               engine::CallFunc::create([this] { rotate_complete(); }))
                               .get());
    });
    wheel_->run_action(engine::Sequence::create(turn, roll_back).get());
}

// A spin ends here with or without a roll-back. The buttons are enabled before the callback runs,
// because end_of_spin disables the spin button after the day's last spin; the other order would
// leave it live.
void WheelLayerEx::rotate_complete() {
    spinning_ = false;
    wrap_ok_->enable();
    wrap_close_->enable();
    elastic_action(wrap_ok_->getImage());
    lights_->change_light_mode(WheelLights::HIT, wheel_->rotation());
    if (auto finish = std::move(finish_callback_)) finish();
}

void WheelLayerEx::end_of_spin(int row) {
    wrap_close_->setDarkButton(true);
    const std::string item = prizes_.get(row).get("item_id").to_string();
    // The amount was granted in press, so 0 is passed here; the real amount would pay the prize
    // twice.
    if (RewardGrant::is_currency(item)) player().add_player_bag_info_by_id(item, 0);
    else RewardGrant::show_item(item, bag_reward_.get(), dim_.get());
    const int n = player().get_num_wheel();
    if (n >= kSpinsADay) {
        change_button_mode(DISABLE);
    } else {
        change_button_mode(PAY);
        set_rotate_price(price_of(n));
    }
    // Serves one finished spin. It is cleared afterwards because a moved-from std::function is not
    // guaranteed to be empty.
    if (auto callback = std::move(luck_free_callback_)) callback();
    luck_free_callback_ = nullptr;
}

// The pointer leans on a peg while one presses it and springs back when it has passed.
void WheelLayerEx::update_pointer() {
    const double r = wheel_->rotation();
    const int k = index_of(r);
    const double o = overload_of(r);
    // Converts the pointer's lean back into wheel degrees, 3 of lean for 1 of wheel: -15 means a
    // peg 5 degrees in. A swing to the other side counts as 0.
    const double fresh = std::max(0.0, -pointer_->rotation() / 3);
    const double w = std::min(fresh, kOverloadWindow);
    // A new sector brings a new peg, so the old overload, perhaps 44, must not fail the test
    // below.
    if (k != last_index_) last_overload_ = 0;
    // Holds while the wheel moves forward and the peg has caught up with the pointer. On the wrap
    // from sector 7 to 0, k drops and this branch is passed over for that frame.
    if (k >= last_index_ && last_overload_ <= last_pointer_overload_ && o >= w) {
        if (o <= kOverloadWindow) {
            pointer_->stop_all_actions();
            pointer_->set_rotation(-3 * o);
        } else {
            // The peg has left the window, so the pointer is released from its full lean of -3 *
            // 11. The swing's steps of 38, -7 and 2 add up to 33 and bring it to 0 by way of 5 and
            // -2.
            pointer_->set_rotation(-33);
            // A swing is still running when the next peg arrives, so the pointer trembles between
            // -35 and -30 instead of starting another.
            if (pointer_->action_by_tag(BACKWARD_ACTION_TAG)) {
                pointer_->stop_all_actions();
                pointer_->run_action(engine::Sequence::create(engine::RotateTo::create(0.033, -35),
                                                              engine::RotateTo::create(0.033, -30))
                                         .get());
            } else {
                auto back = engine::Sequence::create(
                    engine::ActionEase::create(engine::RotateBy::create(0.3, 38), engine::ease_curve::sine_in_out),
                    engine::ActionEase::create(engine::RotateBy::create(0.1, -7), engine::ease_curve::sine_in_out),
                    engine::RotateBy::create(0.066, 2));
                back->set_tag(BACKWARD_ACTION_TAG);
                pointer_->run_action(back.get());
            }
        }
    } else if (o < kOverloadWindow && o < last_overload_ && w > 0) {
        // The overload shrinks as the wheel rolls back, and a pointer still leaning follows the
        // peg: -24 at 8, -15 at 5.
        pointer_->set_rotation(-3 * o);
    }
    last_index_ = k;
    last_overload_ = o;
    last_pointer_overload_ = std::max(0.0, -pointer_->rotation() / 3);
}

void WheelLayerEx::close_self() {
    if (!begin_close()) return;
    // Holds a reference so that the layer outlives its removal and the timeline call below still
    // has an object.
    engine::Ptr<WheelLayerEx> keep(this);
    add_child(MaskLayer::create().get(), 10);
    LayerManager::getInstance().remove_layer(this);
    timeline()->play("luckyroller_out", false);
}
