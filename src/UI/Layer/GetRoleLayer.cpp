/*
 * Shows a newly won role and lets its button switch the player over to it. set_cur_role has to run
 * before a press, since the button reads role_id_. The press does not act directly: it packs the
 * closing and the switch into a call handed to HOOKABLE_CALL, and the switch itself then runs as
 * an action of the running scene.
 */
#include "UI/Layer/GetRoleLayer.h"

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/UnlockSkinLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/Role_Data.h"
#include "core/Skin_Data.h"
#include "core/UiEffects.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
}

GetRoleLayer::GetRoleLayer() : ModalLayer("get_role_layer", "get_role.csb", "get_role") {
    auto go = wrap_button(kPanel + "button_role");
    go->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        // The call may run after this handler has returned, so it owns a reference that keeps the
        // layer alive until the call is let go.
        engine::Ptr<GetRoleLayer> self(this);
        // A tutorial step may take the switch over and run it when it wants.
        Value call = Value::record({{"func", Value(engine::ValueFunction([self](const engine::Args&) {
                                         self->close_self();
                                         // A copy, because the scene's action must not depend on
                                         // the layer that is closing.
                                         const std::string role = self->role_id_;
                                         // The action belongs to the scene, so the layer's removal
                                         // cannot take it along. With no running scene the dialog
                                         // closes and the role stays as it was.
                                         if (auto* scene = engine::Director::instance().running_scene())
                                             scene->run_action(engine::Sequence::create(
                                                                   engine::DelayTime::create(0),
                                                                   engine::CallFunc::create([role] { go_and_see(role); }))
                                                                   .get());
                                         return Value();
                                     }))}});
        HOOKABLE_CALL(Value::list({Value::record({{"name", "ROLE_UNLOCK_GO_CLICK"}, {"param", Value::table()}})}), call);
    });
    wrap_close_button(kPanel + "panel_info/button_close");
    opening_mask_ = MaskLayer::create();
    add_child(opening_mask_.get(), kOpeningMaskZOrder);
}

void GetRoleLayer::on_open_end() {
    // The mask is only switched off and stays a child of the dialog. The event follows it, so
    // listeners are told once presses are let through.
    opening_mask_->setEnabled(false);
    NotificationUtil::post("role_aquired", Value::table());
}

void GetRoleLayer::set_cur_role(const std::string& role_id) {
    role_id_ = role_id;
    Value role = Role_Data::getInstance().get_role_info_by_id(role_id);
    const std::string skin = Role_Data::getInstance().get_first_skin_id_by_role_id(role_id).value_or("");
    widget_as<engine::ImageView>(kPanel + "image_role")->load_texture(Skin_Data::getInstance().get_skin_info_by_id(skin).get("res_key").to_string());
    widget_as<engine::Text>(kPanel + "text_name")->set_string(role.get("role_name").to_string());
    UnlockSkinLayer::show_bonuses(this, kPanel + "panel_info/", skin, "+");
    // The id is captured by value: the event goes out a second later, when the caller's string may
    // be gone.
    schedule_once([role_id](double) { TRIGGER_EVENT("ROLE_UNLOCK_SHOW", Value::record({{"id", role_id}})); },
                  "role_unlock_show", kShowEventDelay);
}

void GetRoleLayer::go_and_see(const std::string& role_id) {
    Player& p = Player::getInstance();
    p.set_player_cur_role_id(role_id);
    p.set_player_cur_skin_id(Role_Data::getInstance().get_first_skin_id_by_role_id(role_id).value_or(""));
    auto screen = RoleInfoLayer::create();
    screen->set_go_on_enable(false);
    LayerManager::getInstance().add_layer_to_scene(screen.get());
}
