/*
 * Runs the invitation screen as a local shell that the server's answer fills in. The constructor
 * builds the tiers with dead claim buttons and a count of 0; request_invite_state then opens the
 * tiers the count has reached and strikes out the ones the player's own records show as taken.
 * Rewards are paid on three paths, each through SocialGrant and shown by reward_: a tier claim, a
 * named inviter and the first successful share, which arrives through listening_.
 */
#include "UI/Layer/InviteRewardLayer.h"

#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/SectionBottomLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/SocialGrant.h"
#include "core/AppGlobals.h"
#include "core/Invite_Reward_Data.h"
#include "core/LayerManager.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

namespace {
constexpr const char* kLayout = "invite_reward.csb";
constexpr const char* kDia = "node/image_dia/";
constexpr const char* kList = "node/image_dia/listview";
constexpr const char* kDescription = "快来和Tamo感受完全不同的创新消除体验吧！";

// Works on the whole screen as well as on a single tier row, since the path is resolved from the
// root it is given.
engine::Widget* part(engine::Node* root, const std::string& path) { return ModalLayer::layout_widget(root, kLayout, path); }
std::string setting(const char* field, const char* fallback) {
    return NativeSettings::section("invite").get(field).to_string(fallback);
}
// Copies the app icon to the screenshot folder as "ICON.jpg" once; later links reuse it.
void make_icon() {
    const std::string icon = global_get_screenshot_path() + "ICON.jpg";
    if (engine::FileUtils::is_file(icon)) return;
    const std::string source = engine::FileUtils::instance().full_path_for_asset("images/common/icon.png");
    // A missing source is only logged; add_social_Btn_click goes on with the share regardless.
    if (source.empty()) return engine::log("the app icon is missing: the link goes without it");
    engine::ImageFile::convert(source, icon);
}
}  // namespace

InviteRewardLayer::InviteRewardLayer() : ServerBoundLayer("InviteRewardLayer", kLayout, "friend") {
    field_ = widget_as<engine::TextField>(kDia + std::string("image_dia_down/image_inputbox/text"));
    field_->take_touches_on(widget(kDia + std::string("image_dia_down/image_inputbox")));
    // Read before any move. Both directions are computed from this height, so a move broken off
    // halfway cannot shift the panel for good.
    panel_rest_y_ = widget(kDia + std::string("image_dia_down"))->position().y;
    field_->set_event_callback([this](engine::TextField* f, engine::TextField::Event e) {
        if (e == engine::TextField::Event::Attach) {
            f->set_placeholder("");
            move_panel(true);
        } else if (e == engine::TextField::Event::Detach) {
            move_panel(false);
        }
    });
    build_tiers();
    widget_as<engine::Text>(kDia + std::string("image_num_dia/text_num"))->set_string("0");
    widget(kDia + std::string("image_string"))->set_visible(false);
    // The inviter panel starts hidden and is opened only by the server's answer, so a failed
    // request leaves it hidden.
    widget(kDia + std::string("image_dia_down"))->set_visible(false);

    // Only 1 and 2 are told apart. Another value, or none at all, keeps the label of the layout.
    const int platform = AppGlobals::instance().login_platform().value_or(0);
    auto* label = widget_as<engine::Text>(kDia + std::string("button_add_vireo/text_add_vireo"));
    if (platform == 1) label->set_string("添加Marlo好友");
    else if (platform == 2) label->set_string("添加Yoki好友");
    move_cycle_action(widget(kDia + std::string("button_add_vireo")));
    link_ = wire_button(kDia + std::string("button_add_vireo"), "Click1_Audio", [this] { add_social_Btn_click(); });
    // Once the first share has been paid, the badge is hidden and listening_ is not started, so
    // later shares bring neither a reward nor a toast here.
    if (engine::KeyValueStore::instance().get_bool(kShareInviteKey, false)) {
        widget(kDia + std::string("button_add_vireo/image_vireo_reward"))->set_visible(false);
    } else {
        listening_.start([this] { share_success_callback(); }, [this] { toast("发送失败"); });
    }
    confirm_ = wire_button(kDia + std::string("image_dia_down/button_get"), "Click1_Audio", [this] { send_invite_with_id(field_->text()); });
    reward_ = BagRewardWidget::create();
    add_child(reward_.get(), 2);
    // Sent only when the tiers stand: the answer walks tiers_ and would mark nothing in an empty
    // list.
    request_invite_state();
    close_ = wire_button(kDia + std::string("button_close"), "Ui_Cancelitem_Audio", [this] { close_self(); });
}

void InviteRewardLayer::move_panel(bool raised) {
    engine::Widget* panel = widget(kDia + std::string("image_dia_down"));
    // A move still under way would pull against the new one, as when the field loses focus while
    // the panel is rising.
    panel->stop_all_actions();
    // With a resting height of 100 the raised panel goes to 755, and lowering it brings it back to
    // exactly 100.
    panel->run_action(engine::MoveTo::create(kPanelTime, {panel->position().x, panel_rest_y_ + (raised ? kPanelRise : 0)}).get());
}

void InviteRewardLayer::build_tiers() {
    engine::ListView* view = prepare_list(widget(kList));
    if (!view) return;
    const engine::Value& rows = Invite_Reward_Data::getInstance().get_invite_reward_vector();
    // The data rows count from 1 and tiers_ from 0, so tier i lives in tiers_[i - 1]; claim and
    // preview rely on that.
    for (int i = 1; i <= kTiers; ++i) {
        auto w = engine::LayoutReader::load_part(kLayout, std::string(kList) + "/panel_1");
        // A row that cannot be loaded ends the building, which may leave fewer than kTiers
        // entries; can_claim therefore checks against the real size.
        if (!w) return;
        Tier t;
        t.row = rows.get(i);
        t.widget = w.get();
        part(w.get(), "image_get")->set_visible(false);
        dynamic_cast<engine::ImageView*>(part(w.get(), "info"))->load_texture("images/invite/fnum" + std::to_string(i) + ".png");
        dynamic_cast<engine::ImageView*>(part(w.get(), "image_box"))->load_texture("images/weekgame/box_" + std::to_string(i) + ".png");
        dynamic_cast<engine::Text*>(part(w.get(), "info/text_num"))->set_string(std::to_string(t.row.get("invite_num").to_int()));
        t.claim = ServerBoundLayer::wrap_widget(part(w.get(), "info"));
        // Dead until the server's count is known; the chest beside it can be pressed for a preview
        // in the meantime.
        t.claim->disable();
        t.claim->addTouchEndCallback([this, i] { claim(i); });
        t.chest = ServerBoundLayer::wrap_widget(part(w.get(), "image_box"));
        t.chest->addTouchEndCallback([this, i] { preview(i); });
        // Tier::widget does not own the row. The local reference goes at the end of this pass, so
        // the pointer is good only while the list holds the row.
        tiers_.push_back(std::move(t));
        view->push_back_item(w.get());
    }
}

bool InviteRewardLayer::can_claim(int i) const {
    // Reads the button's own touch state instead of comparing counts, so a tier already claimed
    // answers false as well. An index outside the list is also false.
    return i >= 1 && i <= static_cast<int>(tiers_.size()) && tiers_[i - 1].claim->getImage()->touch_enabled();
}

void InviteRewardLayer::request_invite_state() {
    RPC::get_instance().call_bind(
        "TAMO/friend/getPersonalInviteState", engine::Value::list({AppGlobals::instance().player_id()}), this,
        [this](int status, const engine::Value& answer, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
            // Only a number equal to 0 opens the panel; a missing or non-numeric field leaves it
            // hidden.
            if (answer.get("is_invited").is_numeric() && answer.get("is_invited").to_number() == 0) {
                widget(kDia + std::string("image_string"))->set_visible(true);
                widget(kDia + std::string("image_dia_down"))->set_visible(true);
            }
            count_ = answer.get("invite_count").to_int(0);
            widget_as<engine::Text>(kDia + std::string("image_num_dia/text_num"))->set_string(std::to_string(count_));
            // With a count of 5 and tiers at 1, 3 and 10, the first two get a live claim button
            // and lose their preview, while the third stays as built.
            for (Tier& t : tiers_) {
                if (t.row.get("invite_num").to_int() > count_) continue;
                t.claim->enable();
                t.chest->disable();
            }
            // This pass must come second: a tier already taken also meets the count, so the loop
            // above has just enabled it. Records are matched to tiers by position, not by
            // invite_id.
            const engine::Value& got = Player::getInstance().get_player_invite_reward_info_vector();
            for (std::size_t i = 0; i < tiers_.size(); ++i) {
                if (!got.get(static_cast<int64_t>(i) + 1).get("is_get").truthy()) continue;
                tiers_[i].claim->disable();
                part(tiers_[i].widget, "image_box")->set_visible(false);
                part(tiers_[i].widget, "image_get")->set_visible(true);
            }
        });
}

void InviteRewardLayer::claim(int i) {
    UiEffects::play("Click1_Audio");
    Tier& t = tiers_[i - 1];
    part(t.widget, "image_get")->set_visible(true);
    part(t.widget, "image_box")->set_visible(false);
    // The button dies and the tier is recorded as taken before anything is granted, so a repeated
    // press has no live button to act on.
    t.claim->disable();
    Player::getInstance().set_player_invite_reward_info_is_get(t.row.get("invite_id").to_string());
    const engine::Value items = t.row.get("reward_item");
    for (const engine::Value& item : items.as_table().sequence()) {
        const std::string id = item.get("item_id").to_string();
        SocialGrant::grant(id, item.get("item_num").to_int(), "invite");
        reward_->setItemTexture(CommonDialogLayer::item_picture(id));
        reward_->runAction();
    }
    // Sent after the record is written, so a listener that reads the player's records finds this
    // tier taken.
    engine::Director::instance().event_dispatcher().dispatch_custom(SectionBottomLayer::kCheckInviteReward);
}

void InviteRewardLayer::preview(int i) {
    UiEffects::play("Click2_Audio");
    std::vector<CommonDialogLayer::Reward> list;
    for (const engine::Value& item : tiers_[i - 1].row.get("reward_item").as_table().sequence())
        list.push_back({item.get("item_id").to_string(), static_cast<long>(item.get("item_num").to_number())});
    auto bubble = CommonDialogLayer::create();
    bubble->show_on_right(list);
    bubble->set_position(part(tiers_[i - 1].widget, "image_box")->world_position());
}

// One request at a time: the confirm stays dead while one is out, so a reward is never paid twice.
// The potion is the server's record of the inviter, named once: it is granted even when the
// screen has closed by then; only the screen's part waits for the screen.
void InviteRewardLayer::send_invite_with_id(const std::string& id) {
    if (naming_) return;
    naming_ = true;
    confirm_->disable();
    // The reply may come after the screen is destroyed; a weak pointer lets it find that out
    // without keeping the screen alive.
    std::weak_ptr<bool> alive = alive_;
    RPC::get_instance().call("TAMO/friend/send_invite_msg", engine::Value::list({AppGlobals::instance().player_id(), id}),
                             [this, alive](int status, const engine::Value&, const std::string&) {
                                 if (status == RPC::RPC_CALL_SUCCESS) SocialGrant::grant("item_103", 1, "invite");
                                 // expired() is tested first, because calling parent() on a
                                 // destroyed screen would already read freed memory.
                                 if (alive.expired() || !parent()) return;
                                 naming_ = false;
                                 // Enabled again after a failure too, so the player can correct
                                 // the id and try once more; after a success the whole panel is
                                 // hidden.
                                 confirm_->enable();
                                 if (status != RPC::RPC_CALL_SUCCESS) return toast("邀请失败");
                                 widget(kDia + std::string("image_string"))->set_visible(false);
                                 widget(kDia + std::string("image_dia_down"))->set_visible(false);
                                 reward_->setItemTexture(CommonDialogLayer::item_picture("item_103"));
                                 reward_->runAction();
                             });
}

void InviteRewardLayer::add_social_Btn_click() {
    make_icon();
    const int platform = AppGlobals::instance().login_platform().value_or(0);
    OrkaJava* bridge = OrkaJava::bridge();
    const std::string title = setting("title", "糖果连连看，一起来玩吧");
    // Host and package fall back separately, so the link stays complete when the settings lack
    // either of them.
    const std::string link = setting("store_host", "https://apps.example.com") + "/o/simple.jsp?pkgname=" +
                             setting("package", "com.veltro.sugarlink");
    // Without a bridge, or on a platform other than 1 and 2, the failure event is sent from here,
    // so a press that shares nothing still ends in an event.
    if (bridge && platform == 1) bridge->callKTSendToMarloWithUrl(0, "ICON", title, kDescription, link);
    else if (bridge && platform == 2) bridge->callKTSendToYoki(2, "ICON", title, kDescription, link);
    else engine::Director::instance().event_dispatcher().dispatch_custom(OrkaJava::kShareFailure);
}

void InviteRewardLayer::share_success_callback() {
    engine::Widget* badge = widget(kDia + std::string("button_add_vireo/image_vireo_reward"));
    // The badge doubles as the mark of an unpaid reward: once it is hidden, a repeated success
    // returns here and pays nothing.
    if (!badge->visible()) return;
    badge->set_visible(false);
    // Stored on the device before the grant, so the next opening hides the badge and does not
    // listen again.
    engine::KeyValueStore::instance().set_bool(kShareInviteKey, true);
    SocialGrant::grant("item_101", 1, "invite");
    reward_->setItemTexture(CommonDialogLayer::item_picture("item_101"));
    reward_->runAction();
}

void InviteRewardLayer::toast(const std::string& text) {
    auto t = WarningLayer::create();
    t->set_text_string(text);
    LayerManager::getInstance().add_layer_to_scene(t.get());
}

void InviteRewardLayer::close_self() {
    if (is_closing()) return;
    // A field still focused through the closing would take Backspace from the back key.
    field_->detach_with_ime();
    // Stopped before the closing starts, so a late share result does not work on a screen that is
    // leaving.
    listening_.stop();
    ModalLayer::close_self();
    set_list_fade_out(widget(kList));
}
