/*
 * Runs one opening of the nine-pack gift: the constructor loads the prize rows and the day's
 * counters, and a pack's press starts a timed chain from open_pack through reveal to the swap of
 * the two dialog panels. The prize is drawn inside reveal, by get_sort_num_table, which leaves it
 * in item_id_ and item_num_ for buy and the nine shown rows in shown_rows_. again resets opened_
 * and rebuilds the packs for another round. The mask and opened_ together hold off input between
 * steps, and the scheduled callbacks rely on their delays for their order.
 */
#include "UI/Layer/LuckyGiftLayer.h"

#include <cmath>
#include <cstdio>

#include "UI/Layer/MaskLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/DayChange.h"
#include "core/LuckyGift_Data.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/ResourceManager.h"
#include "core/TableOdds.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
constexpr const char* kDia = "node/image_dia/";
constexpr const char* kDayCounter = "last_luckygift_day";

std::string counter(int left, int of) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d/%d)", left, of);
    return buf;
}

void set_text(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(node)) t->set_string(text);
}
}  // namespace

// Takes no random number itself: the same u on the same table gives the same row, and
// get_sort_num_table supplies a fresh u for each draw.
int LuckyGiftLayer::prize_row(double u) { return TableOdds::pick(LuckyGift_Data::getInstance().get_luckygift_info_vector(), u); }

// Returns a permutation of 1..9. With drawn_row 4 and pack 3 the other eight rows are shuffled
// first, then 4 is inserted at index 2, so packs 1 and 2 keep the first two shuffled rows and the
// rest move up by one.
std::vector<int> LuckyGiftLayer::layout_rows(int drawn_row, int pack) {
    std::vector<int> rest;
    for (int r = 1; r <= kPacks; ++r)
        if (r != drawn_row) rest.push_back(r);
    std::vector<int> shuffled;
    auto& random = ProcessRandom::generator();
    while (!rest.empty()) {
        // The upper bound shrinks with rest: the first pass picks among indexes 0 to 7, the last
        // one has just index 0 left.
        const auto i = static_cast<std::size_t>(random.range(0, static_cast<int64_t>(rest.size()) - 1));
        shuffled.push_back(rest[i]);
        rest.erase(rest.begin() + static_cast<long>(i));
    }
    // The clamp keeps the insertion point between begin and end: pack 1 gives index 0, pack 9
    // gives index 8, which appends the row, and a position outside 1..9 goes to the nearer end.
    shuffled.insert(shuffled.begin() + std::clamp(pack - 1, 0, static_cast<int>(shuffled.size())), drawn_row);
    return shuffled;
}

// Thousands are floored, not rounded: 999 gives "x999", 1000 gives "x1k" and 8500 gives "x8k".
// Below 1000 the cast drops any fraction.
std::string LuckyGiftLayer::amount_label(double item_num) {
    char buf[32];
    if (item_num >= 1000) std::snprintf(buf, sizeof buf, "x%lldk", static_cast<long long>(std::floor(item_num / 1000)));
    else std::snprintf(buf, sizeof buf, "x%lld", static_cast<long long>(item_num));
    return buf;
}

LuckyGiftLayer::LuckyGiftLayer() : SaleLayer("LuckyGiftLayer", "luckygift.csb", "luckygift") {
    TalkingDataManager::getInstance().send("幸运大礼包", Value::record({{"幸运大礼包的触发次数", "次数"}}));
    rows_ = LuckyGift_Data::getInstance().get_luckygift_info_vector();
    // Must come before the two counter labels below, which print the buy_left_ and again_left_ it
    // loads.
    update_date();
    init_gift_listview();
    widget(std::string(kDia) + "image_dia_2")->set_visible(false);
    widget(std::string(kDia) + "image_dia_3")->set_visible(false);
    const std::string two = std::string(kDia) + "image_dia_2/";
    set_text(widget(two + "get_num"), counter(buy_left_, kDailyPurchases));
    set_text(widget(two + "again_num"), counter(again_left_, kRedraws));
    widget_as<engine::ImageView>(two + "image_helper")->load_texture("images/luckygift/text_helper_1.png");
    set_text(widget(two + "button_again/text_again"), "再抽一次");
    mask_ = MaskLayer::create();
    // set_mask dereferences mask_, so the mask has to be created first. It starts lowered to leave
    // the packs open to touch.
    set_mask(false);
    add_child(mask_.get(), 2);
    reward_ = BagRewardWidget::create();
    add_child(reward_.get(), 2);
    get_ = wrap_button(two + "button_get", "Click2_Audio", [this] { buy(); });
    again_ = wrap_button(two + "button_again", "Click2_Audio", [this] { again(); });
    close_ = wrap_button(std::string(kDia) + "button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
}

// A new local day refills the day's purchases; every opening gets its five re-draws.
void LuckyGiftLayer::update_date() {
    Player& p = Player::getInstance();
    const engine::CalendarDate today = engine::Clock::instance().today();
    // The stored day of the year and the reset date's ordinal go into the check together, and both
    // are rewritten below so that the next opening on the same day compares against today.
    if (DayChange::new_day_of_year(today, p.get_last_luckygift_day(), p.get_reset_date(kDayCounter))) {
        p.set_last_luckygift_day(today.day_of_year);
        p.set_reset_date(kDayCounter, today.ordinal());
        p.set_num_luckygift_buy(kDailyPurchases);
    }
    p.set_num_luckygift_again(kRedraws);
    // These are working copies. again lowers just again_left_, not the player's number, and the
    // next opening starts from kRedraws anyway.
    buy_left_ = p.get_num_luckygift_buy();
    again_left_ = p.get_num_luckygift_again();
}

void LuckyGiftLayer::set_mask(bool on) {
    mask_->set_visible(on);
    mask_->setEnabled(on);
}

// Runs in the constructor and again for each re-draw. The old line widgets leave the list here, so
// every pointer in packs_ is taken anew from the fresh copies, and the button wraps are rebuilt
// with them.
void LuckyGiftLayer::init_gift_listview() {
    const std::string list_path = std::string(kDia) + "gift_listview";
    auto* list = widget_as<engine::ListView>(list_path);
    list->remove_all_items();
    pack_buttons_.clear();
    for (int r = 1; r <= 3; ++r) {
        auto line = layout_copy(list_path + "/panel_1");
        for (int c = 1; c <= 3; ++c) {
            const int k = (r - 1) * 3 + c;
            Pack& pack = packs_[k - 1];
            pack.button = dynamic_cast<engine::Widget*>(line->child_by_name(std::to_string(c)));
            pack.cover = pack.button->child_by_name("pack_dia");
            pack.picture = pack.button->child_by_name("image_item");
            pack.label = pack.button->child_by_name("text_num");
            pack.select = pack.button->child_by_name("pack_select");
            pack.price = pack.button->child_by_name("original_price");
            pack.cover->set_visible(true);
            pack.price->set_visible(false);
            pack.select->set_visible(false);
            auto button = ButtonWrap::create();
            button->wrap(pack.button, ButtonWrap::EASEIN);
            // k is captured by value, so each button keeps its own pack number after the loop has
            // moved on.
            button->addTouchEndCallback([this, k] { open_pack(k); });
            pack_buttons_.push_back(button);
        }
        list->push_back_item(line.get());
    }
}

void LuckyGiftLayer::open_pack(int k) {
    // One pack a round: opened_ stays set until again puts it back to 0, so a second press does
    // nothing even before the mask is up.
    if (opened_ != 0) return;
    opened_ = k;
    UiEffects::play("Click2_Audio");
    Pack& pack = packs_[k - 1];
    auto& rm = ResourceManager::getInstance();
    engine::Ptr<engine::SkeletonNode> spine = rm.getSpineByKey("SPINE_LUCKYGIFT", 1.0);
    const engine::Size size = pack.button->content_size();
    if (spine) {
        spine->set_position(size.width / 2, size.height / 2);
        spine->set_animation(0, "luckygift", false);
        if (auto particle = rm.getParticleByKey("PARTICLE_LUCKYGIFTOPEN")) spine->add_child(particle.get(), 99);
        pack.button->add_child(spine.get(), 1);
    }
    // The opening animation takes the place of the pack's contents. reveal brings back the picture
    // and label, while the cover stays hidden.
    for (engine::Node* n : {pack.cover, pack.picture, pack.label}) n->set_visible(false);
    set_mask(true);
    // The lambda holds its own reference to the spine, so the node is still there to be removed
    // after kOpenTime. A missing spine skips the animation but not the reveal.
    schedule_once(
        [this, k, spine](double) {
            if (spine) spine->remove_from_parent();
            reveal(k);
        },
        "luckygift_open", kOpenTime);
}

void LuckyGiftLayer::reveal(int k) {
    Pack& pack = packs_[k - 1];
    if (auto particle = ResourceManager::getInstance().getParticleByKey("PARTICLE_LUCKYGIFTGET"))
        pack.select->add_child(particle.get(), 99, 99);
    for (engine::Node* n : {pack.select, pack.picture, pack.label}) n->set_visible(true);
    // Has to run before the loop below, which reads the shown_rows_ it fills. For a top prize it
    // also schedules the extra show through super_value.
    get_sort_num_table(k);
    // Fills all nine packs now, though the eight others stay under their covers until the callback
    // below lifts them.
    for (int p = 1; p <= kPacks; ++p) show_item(shown_rows_[p - 1], packs_[p - 1]);
    if (engine::Node* light = pack.select->child_by_name("image_light"))
        light->run_action(engine::RepeatForever::create(engine::RotateBy::create(3.0, 360)).get());
    schedule_once(
        [this](double) {
            // This comes 0.5 s after the reveal and super_value's callback 0.6 s after it, so for
            // a top prize the mask is lowered here first and raised again there. With the delays
            // swapped, this call would lower the mask during the top prize's animation.
            set_mask(false);
            widget(std::string(kDia) + "image_dia_1")->set_visible(false);
            widget(std::string(kDia) + "image_dia_2")->set_visible(true);
            for (auto& b : pack_buttons_) b->disable();
            for (Pack& p : packs_) p.cover->set_visible(false);
        },
        "luckygift_reveal", kRevealTime);
}

// Draws the prize first and shuffles the other rows second, both from the same generator. The
// pulse then guides the player: towards buying for rows 7 to 9, towards a re-draw for the lower
// rows.
void LuckyGiftLayer::get_sort_num_table(int k) {
    const int row = prize_row(ProcessRandom::generator().next_double());
    item_id_ = rows_.get(row).get("item_id").to_string();
    item_num_ = rows_.get(row).get("item_num").to_number();
    if (row >= kTopPrizeFrom) {
        again_->getImage()->stop_all_actions();
        super_value();
        packs_[k - 1].price->set_visible(true);
    } else {
        // An earlier round's top prize may have left the get button pulsing, so both buttons are
        // stilled before the re-draw button is started, and that happens only while re-draws
        // remain.
        get_->getImage()->stop_all_actions();
        again_->getImage()->stop_all_actions();
        if (again_left_ > 0) origin_cycle_action(again_->getImage());
    }
    shown_rows_ = layout_rows(row, k);
}

void LuckyGiftLayer::show_item(int row, const Pack& pack) {
    const Value prize = rows_.get(row);
    const std::string id = prize.get("item_id").to_string();
    // Two ids have fixed pictures here; for the others the bag table's res_key names the texture.
    std::string picture = id == "item_02"   ? "images/item/item_8.png"
                          : id == "item_03" ? "images/item/item_9.png"
                                            : Bag_Data::getInstance().get_bag_info_by_id(id).get("res_key").to_string();
    dynamic_cast<engine::ImageView*>(pack.picture)->load_texture(picture);
    set_text(pack.label, amount_label(prize.get("item_num").to_number()));
}

// Shows image_dia_3 at once but starts the timeline later. The mask raised in the callback is
// lowered by on_frame_event when "show_tamo_end" arrives, so the animation has to send that event
// or the dialog stays blocked.
void LuckyGiftLayer::super_value() {
    widget(std::string(kDia) + "image_dia_3")->set_visible(true);
    schedule_once(
        [this](double) {
            origin_cycle_action(get_->getImage());
            timeline()->play("show_tamo", false);
            set_mask(true);
        },
        "luckygift_super", kTopPrizeDelay);
}

void LuckyGiftLayer::on_frame_event(const std::string& name) {
    if (name != "show_tamo_end") return;
    widget(std::string(kDia) + "image_dia_3")->set_visible(false);
    set_mask(false);
}

void LuckyGiftLayer::buy() {
    if (item_id_.empty() || is_closing()) return;
    // Copies for the callbacks below: what is granted is the prize as it stood when the button was
    // pressed, whatever the members hold later.
    const std::string id = item_id_;
    const double num = item_num_;
    pay("幸运大礼包", kPrice,
        [id, num] {
            Player& p = Player::getInstance();
            // Read from the player at this moment rather than from buy_left_. This callback
            // captures no layer pointer and works through the singletons alone.
            p.set_num_luckygift_buy(p.get_num_luckygift_buy() - 1);
            auto& analytics = TalkingDataManager::getInstance();
            analytics.send("幸运大礼包", Value::record({{"幸运大礼包购买次数", "次数"}}));
            analytics.send("幸运大礼包", Value::record({{"各奖励购买的次数", id}}));
            p.add_player_bag_info_by_id(id, static_cast<int>(num));
            if (id == "item_03") analytics.sendOnReward(num, "幸运大礼包");
        },
        [this, id] {
            // These three ids skip the reward picture; other prizes show theirs before the dialog
            // closes.
            if (id != "item_01" && id != "item_02" && id != "item_03") {
                reward_->setItemTexture(Bag_Data::getInstance().get_bag_info_by_id(id).get("res_key").to_string());
                reward_->setTouchEnabled(true);
                reward_->runAction();
            }
            // The mask blocks further presses during the 0.6 s before close_self.
            set_mask(true);
            schedule_once([this](double) { close_self(); }, "luckygift_close", kCloseDelay);
        });
}

void LuckyGiftLayer::again() {
    if (again_left_ <= 0) return;
    --again_left_;
    // Reopens the guard in open_pack; without it the rebuilt packs would ignore touches.
    opened_ = 0;
    init_gift_listview();
    widget(std::string(kDia) + "image_dia_1")->set_visible(true);
    widget(std::string(kDia) + "image_dia_2")->set_visible(false);
    set_text(widget(std::string(kDia) + "image_dia_2/again_num"), counter(again_left_, kRedraws));
    // Past this point the last re-draw has just been taken, from 1 to 0. The round it paid for
    // still goes ahead, and only the button is darkened and disabled.
    if (again_left_ > 0) return;
    again_->disable();
    again_->setDarkButton(Value(false));
    if (auto* label = again_->getImage()->child_by_name("text_again")) {
        label->set_color({96, 96, 96});
        label->set_opacity(static_cast<int>(255 * 0.9));
    }
}

// Refuses while a payment is running or the dialog is already closing, which also makes a second
// call harmless. The list and re-draw button start fading before the base class takes over.
void LuckyGiftLayer::close_self() {
    if (is_paying() || is_closing()) return;
    set_list_fade_out(widget(std::string(kDia) + "gift_listview"));
    again_->set_fade_out();
    SaleLayer::close_self();
}
