/*
 * Lets the player find friends in two folding sections: a list of recommended players and a search
 * by id. The constructor fills both, and opening one folds the other. Recommendations arrive from
 * the server and become rows with their own add buttons, while a search fills a single card with
 * an invite button. Both buttons end in send_friendRequest. Answers arrive later, so is_refresh_
 * holds back repeated refreshes and searches_ tells a current search answer from an old one.
 */
#include "UI/Layer/FriendAddLayer.h"

#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/FriendHead.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "core/WeeklyAttempts.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

namespace {
constexpr const char* kLayout = "friend_add.csb";
constexpr const char* kDia = "node/image_dia/";
constexpr const char* kList = "node/image_dia/system/system_info/listview";
constexpr const char* kCard = "node/image_dia/id/id_info/image_dia_5";
const engine::Color3 kInviteColor{31, 94, 139};

// Falls back to the key itself when no text is found for it, so a missing entry shows on screen as
// its key.
std::string text(const char* key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }
engine::Widget* part(engine::Node* root, const std::string& path) { return ModalLayer::layout_widget(root, kLayout, path); }
void set_text(engine::Node* root, const std::string& path, const std::string& s) {
    dynamic_cast<engine::Text*>(part(root, path))->set_string(s);
}
void toast(const std::string& line) {
    auto t = WarningLayer::create();
    t->set_text_string(line);
    LayerManager::getInstance().add_layer_to_scene(t.get());
}
}  // namespace

FriendAddLayer::FriendAddLayer() : ServerBoundLayer("FriendAddLayer", kLayout, "friend_add") {
    init_system_recommend();
    init_search_by_id();
    system_ = wire_button(kDia + std::string("system/button_system"), "Click2_Audio", [this] { tap_system_header(); });
    id_ = wire_button(kDia + std::string("id/button_id"), "Click2_Audio", [this] { tap_id_header(); });
    close_ = wire_button(kDia + std::string("button_close"), "Ui_Cancelitem_Audio", [this] { close_self(); });
}

// The visibility of the info panel is the only record of whether a section is open; no separate
// flag has to be kept in step with it.
bool FriendAddLayer::is_open(const char* section) const {
    return widget(kDia + std::string(section) + (section == std::string("system") ? "/system_info" : "/id_info"))->visible();
}

// The section name is also part of the widget paths: "id" leads to "id/id_info" and to the arrow
// at "id/button_id/image_right". The arrow's turn and the panel's visibility change together here,
// so open and close sections through this method.
void FriendAddLayer::set_open(const char* section, bool open) {
    const std::string s = kDia + std::string(section);
    widget(s + (section == std::string("system") ? "/system_info" : "/id_info"))->set_visible(open);
    widget(s + "/button_" + section + "/image_right")->set_rotation(open ? 90 : 0);
}

// The id section is moved to make room: kOpenY while the recommendations are unfolded, kRaisedY
// while they are folded. Opening this section also folds the other, so at most one is open.
// Closing it leaves both folded.
void FriendAddLayer::tap_system_header() {
    engine::Widget* id = widget(kDia + std::string("id"));
    if (is_open("system")) {
        set_open("system", false);
        id->set_position(id->position().x, kRaisedY);
    } else {
        set_open("system", true);
        id->set_position(id->position().x, kOpenY);
        set_open("id", false);
    }
}

void FriendAddLayer::tap_id_header() {
    // No move is needed here: an open id section already stands at kRaisedY, since it was raised
    // when it opened.
    if (is_open("id")) return set_open("id", false);
    engine::Widget* id = widget(kDia + std::string("id"));
    set_open("system", false);
    id->set_position(id->position().x, kRaisedY);
    set_open("id", true);
}

// Runs once from the constructor and again on each accepted refresh.
void FriendAddLayer::init_system_recommend() {
    set_open("system", true);
    // Wired on the first run only; wiring it on each refresh would add a further callback to the
    // same button.
    if (!refresh_) {
        refresh_ = wire_button(kDia + std::string("system/system_info/button_refresh"), "Click2_Audio", [this] { if (is_refresh_) init_system_recommend(); });
    }
    prepare_list(widget(kList));
    // These wraps belong to the rows of the previous list, so they go before new rows are added.
    row_buttons_.clear();
    // Stays false while the request is under way, so a press on refresh in that time sends no
    // second one.
    is_refresh_ = false;
    RPC::get_instance().call_bind("TAMO/friend/recommendFriends", engine::Value::list({AppGlobals::instance().player_id()}),
                                  this, [this](int status, const engine::Value& answer, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      is_refresh_ = true;
                                      fill_recommend(answer);
                                  });
}

// An answer that is not a table adds no rows, and an entry that is not a table is skipped without
// stopping the rest.
void FriendAddLayer::fill_recommend(const engine::Value& list) {
    auto* view = dynamic_cast<engine::ListView*>(widget(kList));
    if (!view || !list.is_table()) return;
    for (const engine::Value& f : list.as_table().sequence()) {
        if (!f.is_table()) continue;
        auto row = engine::LayoutReader::load_part(kLayout, std::string(kList) + "/panel_1");
        if (!row) return;
        engine::Widget* card = part(row.get(), "image_dia_4");
        FriendHead::show(dynamic_cast<engine::ImageView*>(part(card, "image_id")), f);
        set_text(card, "text_name", f.get("name").to_string());
        // Shows one more than the stored chapter, so 4 appears as 5. Widening to 64 bits first
        // keeps the addition from overflowing at the largest int.
        set_text(card, "text_stage_num", std::to_string(int64_t{f.get("maxChapter").to_int()} + 1));
        set_text(card, "text_star_num", std::to_string(f.get("totalStar").to_int()));
        engine::Widget* sent = part(card, "image_get");
        sent->set_visible(false);
        auto add = ServerBoundLayer::wrap_widget(part(card, "button_add"));
        engine::Widget* button = add->getImage();
        const engine::Value guid = f.get("guid");
        // The guid is captured by value, so each row asks for its own player. The button is hidden
        // at the press, before the server answers, so a row sends its request once; the daily task
        // is counted at the press too.
        add->addTouchEndCallback([this, sent, button, guid] {
            UiEffects::play("Click2_Audio");
            sent->set_visible(true);
            button->set_visible(false);
            NotificationUtil::post_daily_task("task_10", 1);
            send_friendRequest(guid);
        });
        // The layer holds the wraps here because the local pointer ends with each pass of the
        // loop.
        row_buttons_.push_back(add);
        view->push_back_item(row.get());
    }
}

void FriendAddLayer::init_search_by_id() {
    set_open("id", false);
    set_text(widget(kDia + std::string("id/id_info/image_mynum")), "text_friend_num", AppGlobals::instance().player_id());
    widget(kCard)->set_visible(false);
    engine::Widget* box = widget(kDia + std::string("id/id_info/image_inputbox"));
    auto* label = dynamic_cast<engine::Text*>(part(box, "text"));
    field_ = engine::TextField::create(text("FriendAddLayer_1"), 30);
    field_->set_name("editbox_id");
    field_->set_color({145, 93, 32});
    field_->set_max_length(kMaxIdLength);
    // The field takes over the label's text, size, position and anchor from the layout, so it
    // stands exactly where the box is drawn.
    field_->set_text(label->string());
    field_->set_content_size(box->content_size());
    field_->set_position(box->position());
    field_->set_anchor_point(box->anchor_point());
    field_->set_touch_enabled(true);
    // The field hands its text to the hidden label whenever editing ends.
    field_->set_event_callback([label](engine::TextField* f, engine::TextField::Event e) {
        UiEffects::play("Click1_Audio");
        if (e == engine::TextField::Event::Detach) label->set_string(f->text());
    });
    // The box's picture stays as the field's background; its label only keeps the text.
    label->set_visible(false);
    widget(kDia + std::string("id/id_info"))->add_child(field_.get(), 1);
    search_ = wire_button(kDia + std::string("id/id_info/button_search"), "Click2_Audio", [this] { search(); });
}

// The field's text as typed, whether or not editing has ended. Only the answer to the latest
// search counts: an earlier one that comes back after it would put another player on the card
// and take its invite.
void FriendAddLayer::search() {
    const std::string id = field_->text();
    if (id.empty()) return toast(text("FriendAddLayer_3"));
    // If searches 1 and 2 are both out and the answer to 1 comes last, its 1 no longer equals
    // searches_ at 2 and it is dropped, error message included. An empty id returns earlier and
    // leaves the count alone.
    const unsigned long asked = ++searches_;
    RPC::get_instance().call_bind("TAMO/friend/searchFriendById", engine::Value::list({AppGlobals::instance().player_id(), id}),
                                  this, [this, asked](int status, const engine::Value& answer, const std::string&) {
                                      if (asked != searches_) return;
                                      if (status != RPC::RPC_CALL_SUCCESS) return toast(text("FriendAddLayer_2"));
                                      // An answer without a guid leaves the card as it was.
                                      if (answer.is_table() && !answer.get("guid").is_nil()) show_result(answer);
                                  });
}

void FriendAddLayer::show_result(const engine::Value& record) {
    // Kept as a member because the invite callback reads the guid from it when pressed, long after
    // this call has returned.
    search_result_ = record;
    engine::Widget* card = widget(kCard);
    card->set_visible(true);
    set_text(card, "text_name", record.get("name").to_string());
    set_text(card, "text_stage_num", std::to_string(int64_t{record.get("maxChapter").to_int()} + 1));
    FriendHead::show(dynamic_cast<engine::ImageView*>(part(card, "image_id")), record);
    engine::Widget* button = part(card, "button_invite");
    const bool own = record.get("guid").to_string() == AppGlobals::instance().player_id();
    // No invite for someone who is already a friend, nor for the player's own id.
    button->set_visible(!(record.get("bIsfriend").to_string() == "1" || own));
    // An existing invite_ means the card has been used before, and a press may have changed its
    // label to the sent text. The wording, colour and opacity are put back for the new player.
    if (invite_) {
        auto* label = dynamic_cast<engine::Text*>(part(button, "text_invite"));
        label->set_string("邀请");
        label->set_color(kInviteColor);
        label->set_opacity(255);
    }
    invite_ = ServerBoundLayer::wrap_widget(button);
    invite_->setDarkButton(engine::Value(true));
    invite_->enable();
    invite_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        // Disabled before the request goes out, so a second press cannot send it again; the next
        // search result enables the button anew.
        invite_->disable();
        invite_->setDarkButtonWithText(engine::Value(false), "text_invite");
        set_text(invite_->getImage(), "text_invite", "已发送");
        send_friendRequest(search_result_.get("guid"));
    });
}

// Every accepted request goes to the one count of weekly attempts earned by adding friends.
void FriendAddLayer::send_friendRequest(const engine::Value& guid) {
    RPC::get_instance().call_bind(
        "TAMO/message/newMsg", engine::Value::list({AppGlobals::instance().player_id(), guid, 1, 0}), this,
        [](int status, const engine::Value&, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
            WeeklyAttempts::count_friend_request();
        });
}

// A repeated call returns before it touches the field or the list again.
void FriendAddLayer::close_self() {
    if (is_closing()) return;
    // A field still focused through the closing would take Backspace from the back key.
    field_->detach_with_ime();
    ModalLayer::close_self();
    set_list_fade_out(widget(kList));
}
