/*
 * Fills the sheet once, in the constructor, from the current role's skill, and announces its
 * hiding when closing begins. Closing has two stages: close_self() starts it and posts the
 * notification, and the layer is removed only when the timeline reports its end event.
 */
#include "UI/Layer/SkillInfoLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "core/UiEffects.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
const std::string kPanel = "node/image_dia/";
}

// The sheet's animations carry the item sheet's names, its events its own.
SkillInfoLayer::SkillInfoLayer() : ModalLayer("SkillInfoLayer", "skill_info.csb", "item_info") {
    engine::Value role = Role_Data::getInstance().get_role_info_by_id(Player::getInstance().get_player_cur_role_id());
    // The role's row supplies the skill id, and every text and picture below comes from that one
    // skill row.
    engine::Value skill = Skill_Data::getInstance().get_skill_info_by_id(role.get("skill_id").to_string());
    widget_as<engine::Text>(kPanel + "text_skill")->set_string(skill.get("skill_name").to_string());
    widget_as<engine::ImageView>(kPanel + "image_role")->load_texture(skill.get("res_key").to_string());
    widget_as<engine::Text>(kPanel + "text_des")->set_string(skill.get("description").to_string());
    // The descriptions are indexed from 1 in step with the panels: "level_5" takes entry 1 and
    // "level_20" entry 4.
    int i = 1;
    for (const char* level : {"level_5", "level_10", "level_15", "level_20"})
        widget_as<engine::Text>(kPanel + level + "/text_1")->set_string(skill.get("skill_lv_des").get(i++).to_string());
    wrap_close_button(kPanel + "button_close");
}

void SkillInfoLayer::on_frame_event(const std::string& name) {
    if (name == "skill_info_out_end") remove_self();
}

void SkillInfoLayer::close_self() {
    // A repeated call during the closing stops here, so "skill_info_hide" is not posted a second
    // time.
    if (is_closing()) return;
    ModalLayer::close_self();
    NotificationUtil::post("skill_info_hide", engine::Value::table());
}
