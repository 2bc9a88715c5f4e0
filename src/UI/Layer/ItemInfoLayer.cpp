/*
 * Fills three booster slots from the bag table while the sheet is built; hide_item can then hide
 * some of them, going by position and not by id.
 */
#include "UI/Layer/ItemInfoLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/Bag_Data.h"
#include "core/UiEffects.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
const std::string kItems = "node/image_dia/panel_item/item_";
constexpr const char* kBoosters[] = {"item_201", "item_202", "item_203"};
}  // namespace

ItemInfoLayer::ItemInfoLayer() : ModalLayer("ItemInfoLayer", "item_info.csb", "item_info") {
    for (int i = 1; i <= 3; ++i) {
        engine::Value row = Bag_Data::getInstance().get_bag_info_by_id(kBoosters[i - 1]);
        // Slots count from 1 and the array from 0: i = 2 puts "item_202" into slot "item_2".
        const std::string at = kItems + std::to_string(i);
        widget_as<engine::ImageView>(at + "/image_item")->load_texture(row.get("res_key").to_string());
        widget_as<engine::Text>(at + "/text_name")->set_string(row.get("item_name").to_string());
        widget_as<engine::Text>(at + "/text_des")->set_string(row.get("description").to_string());
    }
    wrap_close_button("node/image_dia/button_close");
}

void ItemInfoLayer::hide_item(const std::vector<std::string>& out_game_item) {
    // Entries past the third are ignored and missing ones leave their slots shown: {"can_use",
    // "LOCKED"} hides slot 2 alone.
    for (std::size_t i = 0; i < out_game_item.size() && i < 3; ++i)
        if (out_game_item[i] == "LOCKED") widget(kItems + std::to_string(i + 1))->set_visible(false);
}
