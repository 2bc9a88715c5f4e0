/*
 * Shows a skin's picture, its role's name and its starting bonuses, then leaves the three cards to
 * the shared fill_cards.
 */
#include "UI/Layer/UnlockSkinLayer.h"

#include <cmath>

#include "core/Role_Data.h"
#include "core/Skin_Data.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

// The holder is put straight before the row name, so it must end in a slash: "node/" gives
// "node/image_atk/text_num".
void UnlockSkinLayer::show_bonuses(ModalLayer* dialog, const std::string& holder, const std::string& skin_id,
                                   const std::string& sign) {
    engine::Value skin = Skin_Data::getInstance().get_skin_info_by_id(skin_id);
    // Rounds instead of cutting off: a bonus of 0.29 times 100 is slightly under 29 in floating
    // point and would otherwise show as 28. Attack is shown unscaled, the other two as per cent.
    auto whole = [](double v) { return std::to_string(std::lround(v)); };
    dialog->widget_as<engine::Text>(holder + "image_atk/text_num")->set_string(sign + whole(skin.get("init_atk").to_number()));
    dialog->widget_as<engine::Text>(holder + "image_gold_bonus/text_num")
        ->set_string(sign + whole(skin.get("init_gold_add").to_number() * 100) + "%");
    dialog->widget_as<engine::Text>(holder + "image_score_bonus/text_num")
        ->set_string(sign + whole(skin.get("init_score_add").to_number() * 100) + "%");
}

void UnlockSkinLayer::set_cur_skin(const std::string& role_id, const std::string& skin_id) {
    show_bonuses(this, "node/", skin_id, "");
    widget_as<engine::ImageView>("image_role")->load_texture(Skin_Data::getInstance().get_skin_info_by_id(skin_id).get("res_key").to_string());
    widget_as<engine::Text>("node/text_name")->set_string(Role_Data::getInstance().get_role_info_by_id(role_id).get("role_name").to_string());
    fill_cards(skin_id);
}
