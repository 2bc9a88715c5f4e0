/*
 * Draws the player's shown items as a grid and rebuilds the whole grid on opening, after a potion
 * is used and when a limited-time item expires. A tap goes to press_item, which opens a tips popup
 * beside the cell; for a usable item the popup's button leads on to use_potion, which spends one
 * and refreshes the grid. The expiry listener captures the layer, so its id is kept until
 * before_close or the destructor removes it.
 */
#include "UI/Layer/BagLayer.h"

#include <algorithm>
#include <cmath>

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
constexpr double kDay = 86400;
std::string text(const char* key, const char* fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}
}  // namespace

BagLayer::BagLayer() : ModalLayer("BagLayer", "bag.csb", "bag") {
    list_ = widget_as<engine::ListView>(kPanel + "panel_item");
    list_->set_clip_rect(engine::Rect(0, 0, list_->content_size().width, list_->content_size().height));
    update_bag_info();
    wrap_close_button(kPanel + "button_close");
    expiry_listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
        NotificationUtil::EventType::remove_limited_time_item_from_bag,
        [this](engine::EventCustom&) {
            update_bag_info();
            auto toast = WarningLayer::create();
            toast->set_text_string(text("GameBackgroundLayer_2", "限时道具消失"));
            LayerManager::getInstance().add_layer_to_scene(toast.get());
        },
        this);
    RoleInfoLayer::add_role_animation(widget("node/node_role"), "bag");
}

// Covers a layer that is destroyed without before_close having run, since the listener's function
// captures this.
BagLayer::~BagLayer() { engine::Director::instance().event_dispatcher().remove_listener(expiry_listener_); }

std::string BagLayer::time_left_text(double get_time, double now) {
    // Clamped at 0, so an expired lot reads 0时0分 and not a negative time. A lot received at 1000
    // and read at 5000 has 82400 s left: 22 hours, and 3200 s over make 53 minutes. Left-over
    // seconds are dropped.
    const long left = std::max(0L, static_cast<long>(kDay - (now - get_time)));
    return fill_text("剩余时间:%d时%d分", {std::to_string(left / 3600), std::to_string(left % 3600 / 60)});
}

void BagLayer::update_bag_info() {
    const Value shown = Player::getInstance().get_player_bag_info_show_vector();
    const int count = static_cast<int>(shown.len());
    // Rounds up to whole rows, then pads to the minimum: 21 items give 24 / 4 = 6 rows, while 3
    // items still give 5.
    const int rows = std::max(kMinRows, (count + kColumns - 1) / kColumns);
    list_->remove_all_items();
    for (int r = 1; r <= rows; ++r) {
        auto row = layout_copy(kPanel + "panel_item/ panel_1");
        list_->push_back_item(row.get());
        for (int c = 1; c <= kColumns; ++c) {
            // Rows, columns and the item list all count from 1: row 2, column 3 is item 4 * 1 + 3
            // = 7.
            const int k = kColumns * (r - 1) + c;
            auto* cell = dynamic_cast<engine::Widget*>(row->child_by_name("item_" + std::to_string(c)));
            auto* picture = dynamic_cast<engine::ImageView*>(cell->child_by_name("image_item"));
            auto* number = dynamic_cast<engine::Text*>(cell->child_by_name("text_num"));
            // Cells past the last item stay in the grid as empty places; only their picture and
            // number are hidden.
            if (k > count) {
                picture->set_visible(false);
                number->set_visible(false);
                continue;
            }
            Value record = shown.get(k);
            const std::string id = record.get("item_id").to_string();
            picture->load_texture(Bag_Data::getInstance().get_bag_info_by_id(id).get("res_key").to_string());
            // A count of many digits is drawn smaller, about its place, rather than cut by the cell's edge.
            number->set_max_width(centred_room(number->position().x, 0, cell->content_size().width));
            number->set_string(std::to_string(record.get("item_num").to_int()));
            auto wrap = ButtonWrap::create();
            wrap->wrap(picture, ButtonWrap::EASEIN);
            // The id is captured by value, so a press looks the item up afresh and does not depend
            // on its place in the list.
            wrap->addTouchEndCallback([this, id, cell] { press_item(id, cell); });
        }
    }
    // Scrolling by touch starts with the sixth row, that is with the 21st item. Each rebuild also
    // returns the list to its start.
    list_->set_touch_enabled(rows > kMinRows);
    list_->jump_to_percent(0);
}

void BagLayer::press_item(const std::string& item_id, engine::Widget* cell) {
    UiEffects::play("Click1_Audio");
    Value row = Bag_Data::getInstance().get_bag_info_by_id(item_id);
    auto tips = CommonPopupLayer::create();
    CommonPopupLayer* t = tips.get();
    tips->disable_close();
    // The popup is not a child of the cell, so the cell's origin is converted to world coordinates
    // to place it there.
    tips->set_position(cell->convert_to_world_space({0, 0}));
    // Usable items leave here with a button that keeps the popup open; the time-left line below is
    // therefore only for items that can't be used.
    if (row.get("can_use").truthy()) {
        tips->showTips(row.get("item_name").to_string(), row.get("description").to_string(), text("BagLayer_4", "使用"),
                       [this, item_id, t] { use_potion(item_id, t); }, nullptr);
        return;
    }
    std::string words = row.get("description").to_string();
    if (row.get("is_limited_time").truthy()) {
        // Only the first lot's time is shown, however many there are; with no lots the description
        // stands alone.
        Value lots = Player::getInstance().get_player_bag_info_by_id(item_id).get("limited_time_item_vector");
        if (lots.len() > 0)
            words += "\n" + time_left_text(lots.get(1).get("get_time").to_number(), engine::Clock::instance().now_seconds());
    }
    tips->disable_get();
    tips->showTips(row.get("item_name").to_string(), words, "", nullptr, nullptr);
}

// Full energy is tested before anything is spent or reported, so a potion pressed then is kept and
// only a message appears.
void BagLayer::use_potion(const std::string& item_id, ModalLayer* tips) {
    Player& p = Player::getInstance();
    if (p.is_full_power()) {
        auto full = CommonPopupLayer::create();
        CommonPopupLayer* f = full.get();
        // Holds the tips popup until the message's button is pressed, because that press closes
        // both.
        engine::Ptr<ModalLayer> keep(tips);
        full->showMessage(text("BagLayer_1", "体力已满"), text("BagLayer_2", "你的体力已满，现在可以继续闯关了！"),
                          text("BagLayer_3", "好"),
                          [f, keep] {
                              f->close_self();
                              keep->close_self();
                          },
                          nullptr);
        full->disable_close();
        return;
    }
    auto& analytics = TalkingDataManager::getInstance();
    analytics.send("道具的使用次数统计", Value::record({{"道具使用的item_id", item_id}}));
    analytics.sendOnUse(item_id, 1);
    p.use_player_bag_info_by_id(item_id, -1);
    // The count is read after the potion is spent: with 2 owned, the first press leaves 1 and the
    // popup stays for another use; the second leaves 0 and closes it.
    if (p.get_player_bag_info_by_id(item_id).get("item_num").to_int() <= 0) tips->close_self();
    update_bag_info();
}

// The listener goes as closing begins, so an expiry during the fade neither rebuilds the list nor
// shows a toast. Clearing the id keeps the destructor from passing the old one again.
void BagLayer::before_close() {
    set_list_fade_out(list_);
    engine::Director::instance().event_dispatcher().remove_listener(expiry_listener_);
    expiry_listener_ = 0;
}
