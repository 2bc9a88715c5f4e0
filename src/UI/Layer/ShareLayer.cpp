/*
 * Offers two share targets that depend on the login platform and reports the outcome to the
 * caller's callbacks. A tap puts up a mask, lets a pending picture be made, then hands the share
 * to the native bridge. Success and failure come back through the handlers given to listening_,
 * and both end in close_self. That method stops the listening and removes the mask, so every end
 * of the dialog must pass through it.
 */
#include "UI/Layer/ShareLayer.h"

#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kDia = "node/image_dia/";

struct Target {
    const char* picture;
    const char* label;
    const char* analytics;
    int scene;
};
// By login platform: 1 the chat app, 2 the messenger.
const Target kTargets[2][2] = {
    {{"images/common/vireo.png", "Marlo好友", "Marlo好友", 0}, {"images/common/vireofriends.png", "Tidewall", "MarloTidewall", 1}},
    {{"images/common/YokiF.png", "Yoki好友", "Yoki好友", 2}, {"images/common/YokiZ.png", "Duskloft", "Duskloft", 1}},
};

void dispatch(const char* event) { engine::Director::instance().event_dispatcher().dispatch_custom(event); }
}  // namespace

ShareLayer::ShareLayer(std::string share_type)
    : ModalLayer("ShareLayer", "share.csb", "share", Touches::Ignore), share_type_(std::move(share_type)) {
    platform_ = AppGlobals::instance().login_platform().value_or(0);
    auto* first = widget_as<engine::ImageView>(kDia + std::string("image_bar"));
    auto* second = widget_as<engine::ImageView>(kDia + std::string("image_bar_0"));
    // Defaults for a login platform other than 1 or 2; a tap then reports a failed share in
    // target_action.
    first->load_texture("images/common/YokiF.png");
    second->load_texture("images/common/YokiZ.png");
    if (platform_ == 1 || platform_ == 2) {
        const Target* row = kTargets[platform_ - 1];
        first->load_texture(row[0].picture);
        second->load_texture(row[1].picture);
        widget_as<engine::Text>(kDia + std::string("text_price_0"))->set_string(row[0].label);
        widget_as<engine::Text>(kDia + std::string("text_price_0_0"))->set_string(row[1].label);
    }
    first_ = wrap_button(kDia + std::string("image_bar"));
    first_->addTouchEndCallback([this] { tap_target(1); });
    second_ = wrap_button(kDia + std::string("image_bar_0"));
    second_->addTouchEndCallback([this] { tap_target(2); });
    // The box keeps its touches; one anywhere else cancels the share.
    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [this](const engine::Touch& t) {
        // A touch in the box is claimed too, so it neither closes the dialog nor reaches what lies
        // beneath.
        if (widget(kDia + std::string("image_dia"))->hit_test(t.location)) return true;
        UiEffects::play("Ui_Cancelitem_Audio");
        end_share();
        return true;
    };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

void ShareLayer::add_share_callback_listener(std::function<void()> on_success, std::function<void()> on_failure) {
    on_success_ = std::move(on_success);
    listening_.start([this] { this->on_success(); }, [this, on_failure] {
        // The caller's callback may drop the last outside reference to this layer; the local one
        // keeps it alive until end_share has run.
        engine::Ptr<ShareLayer> keep(this);
        if (on_failure) on_failure();
        end_share();
    });
}

void ShareLayer::tap_target(int target) {
    UiEffects::play("Click1_Audio");
    mask_ = MaskLayer::create();
    // Fully transparent: it is there to cover the scene during the wait, not to be seen.
    mask_->init_background({0, 0, 0, 0});
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(mask_.get(), kMaskZOrder);
    auto finish = [this, target] {
        target_action(target);
        // The share may already have closed the dialog, and close_self clears mask_, hence the
        // test.
        if (mask_) mask_->remove_from_parent();
        mask_ = nullptr;
    };
    if (!picture_) return finish();
    // Moved out so the picture is made once; a later tap finds picture_ empty and shares at once.
    auto picture = std::move(picture_);
    picture_ = nullptr;
    picture();
    // The share waits for kPictureWait after the picture was requested, with the mask still up.
    schedule_once([finish](double) { finish(); }, "share_picture", kPictureWait);
}

void ShareLayer::target_action(int target) {
    OrkaJava* bridge = OrkaJava::bridge();
    if (!bridge || (platform_ != 1 && platform_ != 2)) return dispatch(OrkaJava::kShareFailure);
    const Target& row = kTargets[platform_ - 1][target - 1];
    const bool installed = platform_ == 1 ? bridge->MarloInstalled() : bridge->YokiInstalled();
    if (!installed) {
        auto toast = WarningLayer::create();
        toast->set_text_string(platform_ == 1 ? "安装手机Marlo客户端才能分享哦！" : "安装手机yoki客户端才能分享哦！");
        LayerManager::getInstance().add_layer_to_scene(toast.get());
        // The delay leaves the message on screen before the failure handler closes the dialog.
        if (platform_ == 1) schedule_once([](double) { dispatch(OrkaJava::kShareFailure); }, "share_missing_app", kMissingAppWait);
        return;
    }
    engine::Value map = engine::Value::table();
    map.set("分享入口", row.analytics);
    TalkingDataManager::getInstance().send("分享", map);
    if (platform_ == 1) bridge->callKTSendToMarloWithPhoto(row.scene, share_type_);
    else bridge->callKTSendToYokiWithPhoto(row.scene, share_type_);
}

void ShareLayer::on_success() {
    engine::Ptr<ShareLayer> keep(this);
    // Not bound to this layer, and its handler captures nothing, so the answer may arrive after
    // the dialog is gone.
    RPC::get_instance().call("TAMO/share/statsShareCount", engine::Value::list({AppGlobals::instance().player_id()}),
                             [](int status, const engine::Value&, const std::string&) {
                                 if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                             });
    if (on_success_) on_success_();
    end_share();
}

void ShareLayer::end_share() { close_self(); }

void ShareLayer::close_self() {
    // Several ends can meet, such as a cancelling touch and a share result; the first one closes
    // and the rest return here.
    if (is_closing()) return;
    listening_.stop();
    // The mask is a child of the running scene, so it would stay behind if the layer left without
    // removing it.
    if (mask_) mask_->remove_from_parent();
    mask_ = nullptr;
    ModalLayer::close_self();
}
