/*
 * Shows a won skin and, on the use button, makes its role current in that skin before closing.
 * set_cur_skin stores the id the button reads, so it has to be called before a press.
 */
#include "UI/Layer/GetSkinLayer.h"

#include "UI/Layer/UnlockSkinLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Player.h"
#include "core/Skin_Data.h"
#include "core/UiEffects.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
const std::string kPanel = "node/image_dia/";
}

GetSkinLayer::GetSkinLayer() : ModalLayer("GetSkinLayer", "get_skin.csb", "get_skin") {
    auto use = wrap_button(kPanel + "button_use");
    use->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        engine::Value role = Skin_Data::getInstance().get_role_by_skin_id(skin_id_);
        // A skin without a role record changes nothing on the player, but the dialog still closes.
        if (role.is_table()) {
            const std::string role_id = role.get("role_id").to_string();
            Player& p = Player::getInstance();
            p.set_player_cur_role_id(role_id);
            p.set_player_cur_skin_id(skin_id_);
            // Besides becoming current, the skin is recorded against its role, so both places name
            // the same skin.
            p.set_player_role_skin_map(role_id, skin_id_);
        }
        close_self();
    });
    wrap_close_button(kPanel + "panel_info/button_close");
}

void GetSkinLayer::set_cur_skin(const std::string& skin_id) {
    skin_id_ = skin_id;
    widget_as<engine::ImageView>(kPanel + "image_role")->load_texture(Skin_Data::getInstance().get_skin_info_by_id(skin_id).get("res_key").to_string());
    widget_as<engine::Text>(kPanel + "text_name")
        ->set_string(Skin_Data::getInstance().get_role_by_skin_id(skin_id).get("role_name").to_string());
    UnlockSkinLayer::show_bonuses(this, kPanel + "panel_info/", skin_id, "+");
}
