/*
 * Fills a small preview bubble with item pictures and amounts. The constructor hides the panels
 * and puts the layer on the stack itself, so callers only choose a side and place it. Both show
 * methods set the root's position and scale and then let show_list reveal the panel made for that
 * many items.
 */
#include "UI/Layer/CommonDialogLayer.h"

#include "core/Bag_Data.h"
#include "core/LayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

CommonDialogLayer::CommonDialogLayer()
    : ModalLayer("CommonDialogLayer", "common_dialog.csb", "dia", Touches::Ignore) {
    box_des_ = widget_as<engine::ImageView>("node/panel_1/box_des");
    for (int n = 1; n <= kPanels; ++n) {
        // Array index and node name both count from 0: panel_0 holds one item and panel_3 holds
        // four.
        panels_[n - 1] = widget("node/panel_1/panel_" + std::to_string(n - 1));
        panels_[n - 1]->set_visible(false);
    }
    engine::TouchListener l;
    l.on_began = [this](const engine::Touch&) {
        close_self();
        return false;  // the touch goes on to what lies beneath
    };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
    LayerManager::getInstance().add_layer_to_scene(this);
}

std::string CommonDialogLayer::amount_text(long amount) {
    // The thousands are cut, not rounded: 1000 gives "x1000", 1001 gives "x1k" and 2999 gives
    // "x2k".
    if (amount > 1000) return "x" + std::to_string(amount / 1000) + "k";
    return "x" + std::to_string(amount);
}

std::string CommonDialogLayer::item_picture(const std::string& item_id) {
    if (item_id == "item_02") return "images/item/item_8.png";
    if (item_id == "item_03") return "images/item/item_9.png";
    return Bag_Data::getInstance().get_bag_info_by_id(item_id)["res_key"].to_string();
}

void CommonDialogLayer::show_on_right(const std::vector<Reward>& list) {
    // Taking the absolute value first makes a repeated call keep the mirroring instead of undoing
    // it. Only the bubble picture is flipped; the panels are its siblings, so their texts stay
    // readable.
    box_des_->set_scale_x(-std::abs(box_des_->scale_x()));
    root()->set_position(100, 30);
    root()->set_scale(0.68);
    show_list(list);
}

void CommonDialogLayer::show_on_left(const std::vector<Reward>& list) {
    root()->set_position(-150, 120);
    root()->set_scale(1.0);
    show_list(list);
}

void CommonDialogLayer::show_list(const std::vector<Reward>& list) {
    const int n = static_cast<int>(list.size());
    if (n < 1 || n > kPanels) {
        // A reward table holds one to four entries; a bubble for any other count has no panel.
        engine::logf("CommonDialogLayer: a reward list of %d entries cannot be shown", n);
        return;
    }
    engine::Widget* p = panels_[n - 1];
    p->set_visible(true);
    for (int k = 1; k <= n; ++k) {
        auto* item = dynamic_cast<engine::ImageView*>(p->child_by_name("item_" + std::to_string(k)));
        // A node missing from the layout is skipped and the remaining items are still filled.
        if (!item) continue;
        item->load_texture(item_picture(list[k - 1].item_id), true);
        if (auto* num = dynamic_cast<engine::Text*>(item->child_by_name("text_num")))
            num->set_string(amount_text(list[k - 1].item_num));
    }
}
