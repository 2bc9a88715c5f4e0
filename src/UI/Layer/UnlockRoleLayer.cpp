/*
 * Looks up a role's first skin, shows its picture and passes the same id to the shared fill_cards,
 * so picture and cards agree.
 */
#include "UI/Layer/UnlockRoleLayer.h"

#include "core/Role_Data.h"
#include "core/Skin_Data.h"
#include "engine/ui/ImageView.h"

void UnlockRoleLayer::set_cur_role(const std::string& role_id) {
    const std::string skin = Role_Data::getInstance().get_first_skin_id_by_role_id(role_id).value_or("");
    widget_as<engine::ImageView>("image_role")->load_texture(Skin_Data::getInstance().get_skin_info_by_id(skin).get("res_key").to_string());
    fill_cards(skin);
}
