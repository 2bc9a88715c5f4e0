/*
 * Shows the inbox's three tabs: friend requests, energy requests with gifts, and system mail,
 * which SystemMailTab handles. The gift counters are fetched first and the message list after
 * them, then the answer is sorted into rows kept in friend_rows_ and energy_rows_. Each row action
 * changes the screen and the counts at once, sends its call, and puts things back if the call
 * fails. The counts travel to the tab badges through notification events, and apply_limits keeps
 * the energy buttons in step with the gift counters.
 */
#include "UI/Layer/MailLayer.h"

#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/RequestEnergyLayer.h"
#include "UI/Widget/BagRewardWidget.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/FriendHead.h"
#include "UI/Widget/SocialGrant.h"
#include "core/AppGlobals.h"
#include "core/Bag_Data.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
using Event = NotificationUtil::EventType;
constexpr const char* kLayout = "mail.csb";
constexpr const char* kDia = "node/image_dia/";

// A key with no text is returned as it is, so a missing entry shows up on screen as its key.
std::string text(const char* key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }
engine::Widget* part(engine::Node* root, const std::string& path) { return ModalLayer::layout_widget(root, kLayout, path); }
void show(engine::Node* root, const char* path, bool on) { part(root, path)->set_visible(on); }
// A day's count from an answer: the whole number it sends, else the one counted so far.
int64_t count_in(const engine::Value& answer, const char* key, int64_t counted) {
    const engine::Value n = answer.get(key);
    return n.is_number() && engine::fits_int(n.as_number()) ? n.to_int() : counted;
}
}  // namespace

MailLayer::MailLayer() : ServerBoundLayer("MailLayer", kLayout, "mail") {
    // These wait for content: show_layout_by_type and the fill methods decide when a bulk button
    // may appear.
    for (const char* name : {"button_all_agree", "button_all_ignore"}) widget(kDia + std::string(name))->set_visible(false);
    for (const char* tab : {"button_friend", "button_energy", "button_mail"})
        widget(kDia + std::string(tab) + "/image_mark")->set_visible(false);
    auto& events = engine::Director::instance().event_dispatcher();
    // The count is read when the event arrives, not when the listener is added, so the setters
    // need only store the number and post. Passing this ties the three listeners to the layer.
    events.add_custom_listener(Event::mail_friend_mark_count, [this](engine::EventCustom&) { update_badge("button_friend", friend_mark_count_); }, this);
    events.add_custom_listener(Event::mail_energy_mark_count, [this](engine::EventCustom&) { update_badge("button_energy", energy_mark_count_); }, this);
    // Reads mail_tab_, which is built further down, so this event must not be posted before then.
    events.add_custom_listener(Event::mail_mail_mark_count, [this](engine::EventCustom&) { update_badge("button_mail", mail_tab_->mail_mark_count()); }, this);

    for (const char* tab : {"friend", "energy", "mail"}) widget(kDia + std::string(tab))->set_visible(false);
    for (const char* list : {"friend/panel_friend", "energy/panel_energy"})
        prepare_list(widget(kDia + std::string(list)));
    mail_tab_ = std::make_unique<SystemMailTab>(widget(kDia + std::string("mail")), this);
    mail_tab_->request();
    request_gift_counters();
    show_layout_by_type(1);

    all_agree_ = wire_button(kDia + std::string("button_all_agree"), "Click1_Audio", [this] { all_agree(); });
    all_ignore_ = wire_button(kDia + std::string("button_all_ignore"), "Click1_Audio", [this] { all_ignore(); });
    int n = 1;
    for (const char* tab : {"button_friend", "button_energy", "button_mail"}) {
        // n is captured by value and so stays 1, 2 or 3 for its own tab while the loop's n moves
        // on.
        auto b = wire_button(kDia + std::string(tab), "Click1_Audio", [this, n] { show_layout_by_type(n); });
        tabs_.push_back(b);
        ++n;
    }
    close_ = wire_button(kDia + std::string("button_close"), "Ui_Cancelitem_Audio", [this] { close_self(); });
    add_ = wire_button(kDia + std::string("friend/image_no_add_friend/button_add"), "Click1_Audio", [] { LayerManager::getInstance().add_layer_to_scene(FriendAddLayer::create().get()); });
    demand_ = wire_button(kDia + std::string("energy/image_no_demand/button_demand"), "Click1_Audio", [] {
        LayerManager::getInstance().add_layer_to_scene(RequestEnergyLayer::create().get());
    });
    reward_ = BagRewardWidget::create();
    widget("node/image_dia")->add_child(reward_.get(), 5);
}

// First link of the chain: the messages are asked for only once both counters are in, because
// fill_energy ends by applying the limits they decide. If this call fails, the message list is not
// requested.
void MailLayer::request_gift_counters() {
    const std::string me = AppGlobals::instance().player_id();
    RPC::get_instance().call_bind("TAMO/account/charinfo", engine::Value::list({me}), this,
                                  [this](int status, const engine::Value& answer, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      sendgiftnum_ = answer.get("sendgiftnum").to_int();
                                      gotgiftnum_ = answer.get("gotgiftnum").to_int();
                                      request_messages();
                                  });
}

void MailLayer::request_messages() {
    const std::string me = AppGlobals::instance().player_id();
    RPC::get_instance().call_bind("TAMO/message/getMsgList", engine::Value::list({me}), this,
                                  [this](int status, const engine::Value& answer, const std::string&) {
                                      // A failed call leaves the lists as they are, while a
                                      // successful answer that is not a table falls through with
                                      // three empty lists and shows the empty views.
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      std::vector<engine::Value> friends, gifts, requests;
                                      if (answer.is_table()) {
                                          for (const engine::Value& m : answer.as_table().sequence()) {
                                              // Compared as text, so it must read exactly "1", "2"
                                              // or "3". A message of another type is left out of
                                              // the rows and the counts.
                                              const std::string type = m.get("type").to_string();
                                              if (type == "1") friends.push_back(m);
                                              else if (type == "2") gifts.push_back(m);
                                              else if (type == "3") requests.push_back(m);
                                          }
                                      }
                                      fill_friend_requests(friends);
                                      fill_energy(requests, gifts);
                                  });
}

// Builds one row from the layout's panel_1 and adds it to the named list. Returns null when the
// part can't be loaded, and callers then skip the message. Callers store the result as a raw
// pointer in Row, so the row has to stay in its list for as long as its Row is used.
engine::Ptr<engine::Widget> MailLayer::new_row(const std::string& list_path, const engine::Value& message) {
    auto row = engine::LayoutReader::load_part(kLayout, std::string(kDia) + list_path + "/panel_1");
    if (!row) return nullptr;
    const engine::Value sender = message.get("senderinfo");
    if (auto* name = dynamic_cast<engine::Text*>(part(row.get(), "text_name"))) name->set_string(sender.get("name").to_string());
    FriendHead::show(dynamic_cast<engine::ImageView*>(part(row.get(), "image_id")), sender);
    // Hidden until mark_handled turns it on for an accepted row.
    show(row.get(), "image_get", false);
    if (auto* list = dynamic_cast<engine::ListView*>(widget(std::string(kDia) + list_path))) list->push_back_item(row.get());
    return row;
}

void MailLayer::fill_friend_requests(const std::vector<engine::Value>& list) {
    set_friend_count(static_cast<int>(list.size()));
    show(widget("node/image_dia/friend"), "image_no_add_friend", list.empty());
    show(widget("node/image_dia/friend"), "panel_friend", !list.empty());
    // The bulk button is shared by the tabs, so it appears here only if the friend tab is open. On
    // another tab, show_layout_by_type brings it up later from the stored count.
    if (list.empty()) widget("node/image_dia/button_all_ignore")->set_visible(false);
    else if (tab_ == 1) widget("node/image_dia/button_all_ignore")->set_visible(true);
    for (const engine::Value& m : list) {
        auto w = new_row("friend/panel_friend", m);
        if (!w) continue;
        dynamic_cast<engine::Text*>(part(w.get(), "text_des"))->set_string(text("MailLayer1"));
        show(w.get(), "text_ignored", false);
        Row row;
        row.id = m.get("id").to_string();
        row.widget = w.get();
        row.agree = ServerBoundLayer::wrap_widget(part(w.get(), "button_agree"));
        row.ignore = ServerBoundLayer::wrap_widget(part(w.get(), "close"));
        // The slot this row is about to take. The callbacks keep the index instead of a reference
        // because a later push_back may move the vector's elements: with two rows stored, i is 2
        // and stays right after the vector grows.
        const std::size_t i = friend_rows_.size();
        row.agree->addTouchEndCallback([this, i] { answer_friend(friend_rows_[i], true); });
        row.ignore->addTouchEndCallback([this, i] { answer_friend(friend_rows_[i], false); });
        friend_rows_.push_back(std::move(row));
    }
}

// Requests and gifts share one list and one count, so 2 requests and 3 gifts make a badge of 5.
// The requests are added first and therefore stand above the gifts.
void MailLayer::fill_energy(const std::vector<engine::Value>& requests, const std::vector<engine::Value>& gifts) {
    set_energy_count(static_cast<int>(requests.size() + gifts.size()));
    const bool none = requests.empty() && gifts.empty();
    show(widget("node/image_dia/energy"), "image_no_demand", none);
    show(widget("node/image_dia/energy"), "panel_energy", !none);
    auto add = [this](const engine::Value& m, bool gift) {
        auto w = new_row("energy/panel_energy", m);
        if (!w) return;
        show(w.get(), "text_des_0", false);
        dynamic_cast<engine::Text*>(part(w.get(), "text_des"))->set_string(text(gift ? "MailLayer3" : "MailLayer2"));
        Row row;
        row.id = m.get("id").to_string();
        row.gift = gift;
        row.widget = w.get();
        row.agree = ServerBoundLayer::wrap_widget(part(w.get(), "button_agree"));
        row.get = ServerBoundLayer::wrap_widget(part(w.get(), "button_get"));
        row.ignore = ServerBoundLayer::wrap_widget(part(w.get(), "close"));
        // Each row shows one of the two buttons. Their visibility is also the row's state:
        // all_agree and apply_limits skip a hidden button, whether it belongs to the other kind or
        // to a handled row.
        row.agree->getImage()->set_visible(!gift);
        row.get->getImage()->set_visible(gift);
        const std::size_t i = energy_rows_.size();
        row.agree->addTouchEndCallback([this, i] { give_energy(energy_rows_[i]); });
        row.get->addTouchEndCallback([this, i] { collect_gift(energy_rows_[i]); });
        row.ignore->addTouchEndCallback([this, i] { ignore_energy(energy_rows_[i]); });
        energy_rows_.push_back(std::move(row));
    };
    for (const engine::Value& m : requests) add(m, false);
    for (const engine::Value& m : gifts) add(m, true);
    // Comes after the rows exist, so that they start out darkened if a limit has already been
    // reached.
    apply_limits();
}

// Agree-all belongs to tab 2 and ignore-all to tab 1, and each is shown only while its tab has
// something left to handle. Tab 3 has neither.
void MailLayer::show_layout_by_type(int tab) {
    tab_ = tab;
    engine::Widget* agree = widget("node/image_dia/button_all_agree");
    engine::Widget* ignore = widget("node/image_dia/button_all_ignore");
    if (tab == 1) {
        agree->set_visible(false);
        if (friend_mark_count_ > 0) ignore->set_visible(true);
    } else if (tab == 2) {
        ignore->set_visible(false);
        if (energy_mark_count_ > 0) agree->set_visible(true);
    } else {
        agree->set_visible(false);
        ignore->set_visible(false);
    }
    int n = 1;
    for (const char* name : {"button_friend", "button_energy", "button_mail"}) {
        // The chosen tab keeps its full colour; the other two are dimmed to 153 of 255, or 60
        // percent.
        const unsigned char c = n == tab ? 255 : 153;
        widget(kDia + std::string(name))->set_color({c, c, c});
        ++n;
    }
    n = 1;
    // n++ compares the old value and then steps on, so exactly the panel whose position equals tab
    // is shown.
    for (const char* name : {"friend", "energy", "mail"}) widget(kDia + std::string(name))->set_visible(n++ == tab);
}

// One handled row: its buttons go, its mark shows, its tab counts one less. `undo` puts it back
// as it was when the call that followed has failed.
namespace {
// Buttons are touched only when handled is true; with false just the mark is hidden. Callers
// undoing a failure show the buttons themselves, since the right one differs between a request and
// a gift. A button name the row lacks is passed over, and a null mark means no mark at all.
void mark_handled(engine::Widget* row, const char* mark, bool handled) {
    for (const char* b : {"button_agree", "button_get", "close"}) {
        if (engine::Node* n = row->child_by_name(b); n && handled) n->set_visible(false);
    }
    if (mark) part(row, mark)->set_visible(handled);
}
}  // namespace

// Agreeing marks the row "image_get", ignoring "text_ignored".
void MailLayer::answer_friend(Row& row, bool accept) {
    UiEffects::play("Click1_Audio");
    const char* mark = accept ? "image_get" : "text_ignored";
    mark_handled(row.widget, mark, true);
    set_friend_count(friend_mark_count_ - 1);
    // row must be an element of friend_rows_ for this subtraction to give its index. The answer
    // comes later, so the index is kept and the row is looked up again then.
    const std::size_t i = static_cast<std::size_t>(&row - friend_rows_.data());
    RPC::get_instance().call_bind("TAMO/message/handleMsg",
                                  engine::Value::list({AppGlobals::instance().player_id(), row.id, accept ? 1 : 0}), this,
                                  [this, i, mark](int status, const engine::Value&, const std::string&) {
                                      // Nothing to do on success, because the row was already
                                      // marked and counted down before the call went out.
                                      if (status == RPC::RPC_CALL_SUCCESS) return;
                                      engine::log("request error");
                                      Row& r = friend_rows_[i];
                                      mark_handled(r.widget, mark, false);
                                      r.agree->getImage()->set_visible(true);
                                      r.ignore->getImage()->set_visible(true);
                                      set_friend_count(friend_mark_count_ + 1);
                                  });
}

// The counter goes up before the server answers, so the limit holds within one run of all_agree.
// With one gift left, the first row brings the rest to 0, apply_limits darkens the other agree
// buttons, and the loop passes them by.
void MailLayer::give_energy(Row& row) {
    UiEffects::play("Click1_Audio");
    mark_handled(row.widget, "image_get", true);
    ++sendgiftnum_;
    apply_limits();
    set_energy_count(energy_mark_count_ - 1);
    const std::size_t i = static_cast<std::size_t>(&row - energy_rows_.data());
    RPC::get_instance().call_bind("TAMO/message/handleMsg", engine::Value::list({AppGlobals::instance().player_id(), row.id, 1}),
                                  this, [this, i](int status, const engine::Value& answer, const std::string&) {
                                      Row& r = energy_rows_[i];
                                      if (status == RPC::RPC_CALL_SUCCESS) {
                                          // The server's total replaces the local one; without a
                                          // usable number the count raised above stands.
                                          sendgiftnum_ = count_in(answer, "sendgiftnum", sendgiftnum_);
                                          show_left(r, "MailLayer4", sendgiftnum_limit - sendgiftnum_);
                                          apply_limits();
                                          return;
                                      }
                                      engine::log("request error");
                                      mark_handled(r.widget, "image_get", false);
                                      // The buttons must be visible again before apply_limits
                                      // below, which skips hidden ones and would leave this row in
                                      // its old state.
                                      r.agree->getImage()->set_visible(true);
                                      r.ignore->getImage()->set_visible(true);
                                      // Takes back the increment made before the call, which may
                                      // reopen rows that it had darkened.
                                      --sendgiftnum_;
                                      set_energy_count(energy_mark_count_ + 1);
                                      apply_limits();
                                  });
}

// The potion is the server's record of the collection: it is granted whatever the inbox's
// state by then; only the row waits for the inbox to be open.
void MailLayer::collect_gift(Row& row) {
    UiEffects::play("Click1_Audio");
    mark_handled(row.widget, "image_get", true);
    ++gotgiftnum_;
    apply_limits();
    set_energy_count(energy_mark_count_ - 1);
    const std::size_t i = static_cast<std::size_t>(&row - energy_rows_.data());
    // Uses call rather than call_bind, so the callback does its own check on the layer. This weak
    // pointer lets it find out whether the layer still exists without keeping it alive.
    std::weak_ptr<bool> alive = alive_;
    RPC::get_instance().call("TAMO/message/handleMsg", engine::Value::list({AppGlobals::instance().player_id(), row.id, 1}),
                             [this, i, alive](int status, const engine::Value& answer, const std::string&) {
                                 // Stands before the layer check and uses no member of the layer,
                                 // so closing the inbox while the call is under way does not lose
                                 // the item.
                                 if (status == RPC::RPC_CALL_SUCCESS) SocialGrant::grant(kGiftItem, 1, "mail");
                                 // The order matters: parent() reads the layer and may be called
                                 // only once alive shows that it still exists. From here on, the
                                 // code touches rows and widgets.
                                 if (alive.expired() || !parent()) return;
                                 Row& r = energy_rows_[i];
                                 if (status == RPC::RPC_CALL_SUCCESS) {
                                     reward_->setItemTexture(Bag_Data::getInstance().get_bag_info_by_id(kGiftItem).get("res_key").to_string());
                                     reward_->setTouchEnabled(true);
                                     reward_->runAction();
                                     gotgiftnum_ = count_in(answer, "gotgiftnum", gotgiftnum_);
                                     show_left(r, "MailLayer5", gotgiftnum_limit - gotgiftnum_);
                                     apply_limits();
                                     return;
                                 }
                                 engine::log("request error");
                                 mark_handled(r.widget, "image_get", false);
                                 r.get->getImage()->set_visible(true);
                                 r.ignore->getImage()->set_visible(true);
                                 // Undoes the count raised before the call. As in give_energy, the
                                 // buttons are shown first so that apply_limits reaches them.
                                 --gotgiftnum_;
                                 set_energy_count(energy_mark_count_ + 1);
                                 apply_limits();
                             });
}

// Works for requests and gifts alike. The row gets no mark and neither gift counter moves, since
// nothing is given or taken; only the badge goes down, and back up on failure.
void MailLayer::ignore_energy(Row& row) {
    UiEffects::play("Click1_Audio");
    mark_handled(row.widget, nullptr, true);
    set_energy_count(energy_mark_count_ - 1);
    const std::size_t i = static_cast<std::size_t>(&row - energy_rows_.data());
    RPC::get_instance().call_bind("TAMO/message/handleMsg", engine::Value::list({AppGlobals::instance().player_id(), row.id, 0}),
                                  this, [this, i](int status, const engine::Value&, const std::string&) {
                                      if (status == RPC::RPC_CALL_SUCCESS) return;
                                      engine::log("request error");
                                      Row& r = energy_rows_[i];
                                      (r.gift ? r.get : r.agree)->getImage()->set_visible(true);
                                      r.ignore->getImage()->set_visible(true);
                                      set_energy_count(energy_mark_count_ + 1);
                                      // The limit may have been reached or reopened while this
                                      // row's button was hidden and skipped, so its dark state is
                                      // set again now.
                                      apply_limits();
                                  });
}

// Two passes, requests first and gifts second, each going through the rows' own callbacks so that
// sounds, counts and calls match single presses. The dark check is made afresh for each row
// because the callback before it may have used up the limit.
void MailLayer::all_agree() {
    for (bool gifts : {false, true}) {
        for (std::size_t i = 0; i < energy_rows_.size(); ++i) {
            ButtonWrap& b = gifts ? *energy_rows_[i].get : *energy_rows_[i].agree;
            if (b.getImage()->visible() && !b.isDarkButton()) b.triggerTouchEndCallback();
        }
    }
}

// Covers friend requests alone. Handled rows have a hidden ignore button, so a repeated press
// sends no second answer for them.
void MailLayer::all_ignore() {
    for (std::size_t i = 0; i < friend_rows_.size(); ++i)
        if (friend_rows_[i].ignore->getImage()->visible()) friend_rows_[i].ignore->triggerTouchEndCallback();
}

void MailLayer::apply_limits() {
    // One left still counts as open: a limit of 10 with 9 used gives 1, with 10 used it gives 0
    // and closes. A count above the limit also closes.
    const bool give = sendgiftnum_limit - sendgiftnum_ > 0, take = gotgiftnum_limit - gotgiftnum_ > 0;
    for (Row& r : energy_rows_) {
        // Pairs each button with its own label and limit: giving governs the agree buttons, taking
        // the get buttons. One can be closed while the other stays open.
        for (auto [button, label, open] : {std::tuple{r.agree.get(), "text_agree", give}, std::tuple{r.get.get(), "text_get", take}}) {
            // Handled rows and the button of the other kind are left untouched.
            if (!button->getImage()->visible()) continue;
            button->setDarkButtonWithText(engine::Value(open), label);
            if (open) button->enable();
            else button->disable();
        }
    }
}

// Puts the remaining number into the text and shows a line that fill_energy had hidden. It is
// called after the server has accepted, so a failed row doesn't show it.
void MailLayer::show_left(Row& row, const char* text_key, int64_t left) {
    auto* line = dynamic_cast<engine::Text*>(part(row.widget, "text_des_0"));
    line->set_string(fill_text(text(text_key), {std::to_string(left)}));
    line->set_visible(true);
}

// Change the count through this setter: storing the number without posting would leave the tab's
// badge at its old value.
void MailLayer::set_friend_count(int n) {
    friend_mark_count_ = n;
    NotificationUtil::post(Event::mail_friend_mark_count);
}

// Covers requests and gifts together, so both kinds of row pass through here when handled or
// restored.
void MailLayer::set_energy_count(int n) {
    energy_mark_count_ = n;
    NotificationUtil::post(Event::mail_energy_mark_count);
}

// At 0 the whole mark is hidden, with its text still updated underneath.
void MailLayer::update_badge(const char* tab_button, int count) {
    engine::Widget* mark = widget(kDia + std::string(tab_button) + "/image_mark");
    mark->set_visible(count > 0);
    if (auto* t = dynamic_cast<engine::Text*>(part(mark, "text_1"))) t->set_string(std::to_string(count));
}

void MailLayer::close_self() {
    // Keeps a second press during the closing animation from starting the fades and posting the
    // event again.
    if (is_closing()) return;
    ModalLayer::close_self();
    for (const char* list : {"friend/panel_friend", "energy/panel_energy", "mail/panel_mail"})
        set_list_fade_out(widget(kDia + std::string(list)));
    // Posted once the close is under way, so that listeners elsewhere can refresh what they show
    // about the inbox.
    NotificationUtil::post(Event::mail_image_mark_event);
}
