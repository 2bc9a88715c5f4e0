/*
 * Takes a code from a text field, sends it over RPC and turns the numbered answer into items in
 * the player's bag. The field's Detach event is what copies the text into s_code_, so the keyboard
 * is closed before the code is read. The mask doubles as the request state: while it is enabled
 * and visible, neither a second request nor closing is possible. A failed call and an unknown pack
 * end in the same toast.
 */
#include "UI/Layer/CdkeyLayer.h"

#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/CommunicatingMask.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/AppGlobals.h"
#include "core/Bag_Data.h"
#include "core/ConfigTable.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/UiEffects.h"
#include "engine/ui/TextField.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";

void refuse() {
    auto toast = WarningLayer::create();
    toast->set_text_string(CdkeyLayer::kInvalid);
    LayerManager::getInstance().add_layer_to_scene(toast.get());
}
}  // namespace

CdkeyLayer::CdkeyLayer() : ModalLayer("CdkeyLayer", "cdkey.csb", "setting") {
    input_ = widget_as<engine::TextField>(kPanel + "cdkey_input");
    input_->set_max_length(kMaxLength);
    input_->set_color({156, 136, 112});
    // The field gets the size of its background picture and also takes the touches on it, so a tap
    // anywhere on the box opens the keyboard.
    input_->set_content_size(widget(kPanel + "image_input_bg")->content_size());
    input_->set_touch_enabled(true);
    input_->take_touches_on(widget(kPanel + "image_input_bg"));
    input_->set_event_callback([this](engine::TextField* field, engine::TextField::Event e) {
        // Focus clears the placeholder; losing focus stores the text as the code to send.
        if (e == engine::TextField::Event::Attach) field->set_placeholder("");
        else if (e == engine::TextField::Event::Detach) s_code_ = field->text();
    });
    auto get = wrap_button(kPanel + "button_get");
    get->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        request_redeem_code();
    });
    wrap_close_button(kPanel + "button_close");
    RPC::get_instance().register_target(this);
}

// Pairs with register_target in the constructor, because the answer's callback uses this layer.
CdkeyLayer::~CdkeyLayer() { RPC::get_instance().unregister_target(this); }

bool CdkeyLayer::waiting() const { return mask_ && mask_->isEnabled() && mask_->visible(); }

void CdkeyLayer::request_redeem_code() {
    // A second tap while an answer is pending must not send the code twice.
    if (waiting()) return;
    // The confirm button closes the keyboard as a touch beside the field does on a phone, so the
    // code on screen is the code sent.
    input_->detach_with_ime();
    // The mask is made on the first request and afterwards only switched on and off.
    if (!mask_) {
        mask_ = CommunicatingMask::create();
        add_child(mask_.get(), kMaskZOrder);
    }
    mask_->setEnabled(true);
    mask_->set_visible(true);
    RPC::get_instance().call_bind(kRoute, Value::list({AppGlobals::instance().player_id(), s_code_}), this,
                                  [this](int status, const Value& result, const std::string&) {
                                      // The mask goes off before the result is handled, on success
                                      // and failure alike; otherwise waiting() would stay true and
                                      // block both a retry and closing.
                                      mask_->setEnabled(false);
                                      mask_->set_visible(false);
                                      if (status != RPC::RPC_CALL_SUCCESS) return refuse();
                                      dispatch_gift(result.get("type"));
                                  });
}

void CdkeyLayer::dispatch_gift(const Value& gift_type) {
    // The reward table is loaded on the first call and kept for later ones.
    static const Value packs = ConfigTable::load("script/redeem_code_reward_info");
    Value pack = gift_type.is_integer() ? packs.get(static_cast<int64_t>(gift_type.as_number())) : Value();
    // Both checks come before the loop, so a refused pack has granted nothing.
    if (!pack.is_table() || !pack.get("item_vector").is_table()) return refuse();
    std::string lines;
    Value items = pack.get("item_vector");
    for (int64_t i = 1, len = items.len(); i <= len; ++i) {
        const std::string id = items.get(i).get("item_id").to_string();
        const int amount = items.get(i).get("item_num").to_int();
        Player::getInstance().add_player_bag_info_by_id(id, amount);
        // One line per item: a name N with amount 3 adds "N*3" and a line break.
        lines += Bag_Data::getInstance().get_bag_info_by_id(id).get("item_name").to_string() + "*" +
                 std::to_string(amount) + "\n";
    }
    auto popup = CommonPopupLayer::create();
    CommonPopupLayer* p = popup.get();
    popup->showMessage(pack.get("reward_name").to_string(), lines, "确定", [p] { p->close_self(); }, nullptr);
    // With the close button hidden, the player leaves through the confirm button, whose callback
    // closes the popup.
    popup->disable_close();
}

void CdkeyLayer::close_self() {
    // The call is ignored, not postponed: after the answer the player has to close the dialog
    // again.
    if (waiting()) return;
    input_->detach_with_ime();
    ModalLayer::close_self();
}
