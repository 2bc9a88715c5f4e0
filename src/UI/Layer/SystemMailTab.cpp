/*
 * Turns the server's mail list into rows that open, report themselves as read and pay their
 * awards. request() fetches the list, fill() sorts each mail through listing() and hands the
 * accepted ones to add_row(), whose button callbacks lead to open_notice(), move_items() and
 * claim(). Rows are appended to rows_ and never removed, and callbacks carry a row's number
 * counted from 1, so a number stays right while the vector grows. Changes of the unread count go
 * through set_count(), which also announces them.
 */
#include "UI/Layer/SystemMailTab.h"

#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/CommunicatingMask.h"
#include "UI/Layer/ServerBoundLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/SocialGrant.h"
#include "core/AppGlobals.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/UiEffects.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "mail.csb";
constexpr double kGrowDelay = 1.0;
constexpr double kGrowBy = 250;

engine::Widget* part(engine::Node* root, const std::string& path) { return ModalLayer::layout_widget(root, kLayout, path); }
void set_text(engine::Node* root, const std::string& path, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(part(root, path))) t->set_string(text);
}
// A value of another type, such as the string "1", does not match.
bool is_number(const engine::Value& v, double n) { return v.is_numeric() && v.to_number() == n; }

// An award this game can pay: energy, gold, jewels or an item its bag holds, a whole number of
// them. A newer server's item would be claimed and never paid; its mail waits for a newer game.
bool payable(const engine::Value& award) {
    const std::string id = award.get("item_id").to_string();
    const bool known = id == "item_01" || id == "item_02" || id == "item_03" ||
                       Player::getInstance().get_player_bag_info_by_id(engine::Value(id)).is_table();
    const double num = award.get("item_num").to_number(0);
    // The comparison with the integer form rejects fractions: 2.5 becomes 2 and differs. A missing
    // amount reads as 0 and fails the lower bound.
    return known && num >= 1 && num == static_cast<double>(award.get("item_num").to_int());
}
// Expects a table, which listing() has checked by then. One award that cannot be paid holds back
// the whole mail, because a claim covers the mail and not single awards.
bool all_payable(const engine::Value& awards) {
    for (const engine::Value& award : awards.as_table().sequence())
        if (!payable(award)) return false;
    return true;
}

// A notice stays listed once read; a reward mail only while unclaimed. A mail of an unknown
// kind, or a reward mail without awards or with one this game cannot pay, has no row.
enum class Listing { None, Notice, Reward, Unpayable };
// isValid is the server's mark for unread or unclaimed. It decides whether a reward mail has a
// row, while a notice is listed whatever it says: type 1 with isValid 0 gives None, type 2 with
// isValid 0 still gives Notice.
Listing listing(const engine::Value& mail) {
    if (!mail.is_table()) return Listing::None;
    const engine::Value type = mail.get("mail_type");
    if (is_number(type, 2)) return Listing::Notice;
    const bool reward = is_number(type, 1) && mail.get("award").is_table() && mail.get("award").len() > 0;
    if (!reward || !is_number(mail.get("isValid"), 1)) return Listing::None;
    return all_payable(mail.get("award")) ? Listing::Reward : Listing::Unpayable;
}
bool listed(Listing l) { return l == Listing::Notice || l == Listing::Reward; }
}  // namespace

// A notice already read has a row but adds nothing here, so the count can be lower than the number
// of rows. Anything but a table counts as 0.
int SystemMailTab::open_count(const engine::Value& list) {
    int open = 0;
    if (list.is_table())
        for (const engine::Value& mail : list.as_table().sequence())
            open += listed(listing(mail)) && is_number(mail.get("isValid"), 1);
    return open;
}

SystemMailTab::SystemMailTab(engine::Widget* layout, const void* target) : layout_(layout), target_(target) {
    auto& rm = ResourceManager::getInstance();
    const int tips = rm.getTipsCount();
    if (tips > 0) {
        // Tip keys run from 1 to the count, both included; with no tips the layout's own text
        // stays.
        const int pick = static_cast<int>(ProcessRandom::generator().range(1, tips));
        set_text(layout_, "image_no_mail/text_tips", rm.getTipsStringByKey(pick).value_or(""));
    }
    // The empty-inbox picture shows until fill() decides, and remains if the request fails.
    part(layout_, "image_no_mail")->set_visible(true);
    ServerBoundLayer::prepare_list(part(layout_, "panel_mail"));
}

void SystemMailTab::request() {
    RPC::get_instance().call_bind("TAMO/message/getMailList", engine::Value::list({AppGlobals::instance().player_id()}),
                                  target_, [this](int status, const engine::Value& answer, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      fill(answer);
                                  });
}

// An answer that is not a table adds no rows, sets the count to 0 and, with no rows present,
// leaves the empty-inbox picture up.
void SystemMailTab::fill(const engine::Value& list) {
    if (list.is_table()) {
        for (const engine::Value& mail : list.as_table().sequence()) {
            const Listing l = listing(mail);
            if (l == Listing::Unpayable)
                engine::log("mail " + mail.get("mail_id").to_string() + ": an award this game cannot pay; left unclaimed");
            if (listed(l)) add_row(mail, l == Listing::Notice);
        }
    }
    set_count(open_count(list));
    part(layout_, "image_no_mail")->set_visible(rows_.empty());
    part(layout_, "panel_mail")->set_visible(!rows_.empty());
    if (auto* view = dynamic_cast<engine::ListView*>(part(layout_, "panel_mail"))) ServerBoundLayer::grow_list(view, kGrowBy, kGrowDelay);
}

void SystemMailTab::add_row(const engine::Value& mail, bool notice) {
    auto* list = dynamic_cast<engine::ListView*>(part(layout_, "panel_mail"));
    engine::Ptr<engine::Widget> w = engine::LayoutReader::load_part(kLayout, "node/image_dia/mail/panel_mail/panel_1");
    if (!list || !w) return;
    Row row;
    row.mail = mail;
    row.notice = notice;
    // A notice the server already holds as read starts out reported, so opening it sends nothing
    // and leaves the count alone.
    row.reported = !is_number(mail.get("isValid"), 1);
    row.widget = w.get();
    const std::string shown = notice ? "panel_notice" : "panel_reward";
    part(w.get(), notice ? "panel_reward" : "panel_notice")->set_visible(false);
    engine::Widget* panel = part(w.get(), shown);
    set_text(panel, "text_des", mail.get("title").to_string());
    row.info = part(panel, "info");
    row.info->set_visible(false);
    set_text(row.info, "text_des", mail.get("content").to_string());
    // The number this row will have once pushed: with two rows present it is 3. The callbacks
    // capture it instead of a reference to the row, which would dangle when rows_ reallocates.
    const int index = static_cast<int>(rows_.size()) + 1;
    row.open = ServerBoundLayer::wrap_widget(part(panel, notice ? "button_get" : "button_check"));
    if (notice) {
        part(panel, "image_get")->set_visible(false);
        row.open->addTouchEndCallback([this, index] { open_notice(index); });
    } else {
        part(row.info, "image_get")->set_visible(false);
        row.open->addTouchEndCallback([this, index] {
            UiEffects::play("Click1_Audio");
            move_items(index);
        });
        const engine::Value awards = mail.get("award");
        // Limits the pictures, not the payment: a mail with six awards shows four, and claim()
        // still pays all six.
        const int count = static_cast<int>(std::min<int64_t>(awards.len(), kMaxShownAwards));
        // The detail panel has one arrangement per number of awards, named "1" to "4", and just
        // the matching one is shown. listing() guarantees at least one award, so count is never 0.
        for (int k = 1; k <= kMaxShownAwards; ++k) part(row.info, std::to_string(k))->set_visible(k == count);
        engine::Widget* slots = part(row.info, std::to_string(count));
        // An amount of many digits is drawn smaller, in the room between two award pictures,
        // rather than over its neighbours' amounts.
        engine::Widget* pair = part(row.info, "2");
        const double room = part(pair, "image_reward_2")->position().x - part(pair, "image_reward_1")->position().x;
        for (int j = 1; j <= count; ++j) {
            const engine::Value award = awards.get(j);
            // The arrangement for a single award names its parts without a number; with two, they
            // are image_reward_1 and image_reward_2.
            const std::string suffix = count == 1 ? "" : "_" + std::to_string(j);
            if (auto* pic = dynamic_cast<engine::ImageView*>(part(slots, "image_reward" + suffix)))
                pic->load_texture(CommonDialogLayer::item_picture(award.get("item_id").to_string()));
            if (auto* amount = dynamic_cast<engine::Text*>(part(slots, "text_num" + suffix))) {
                amount->set_max_width(room);
                amount->set_string("x" + std::to_string(award.get("item_num").to_int()));
            }
        }
        row.claim = ServerBoundLayer::wrap_widget(part(row.info, "button_get_0"));
        row.claim->addTouchEndCallback([this, index] { claim(index); });
    }
    rows_.push_back(std::move(row));
    // The row keeps plain pointers into the widget, so the list has to hold it once w goes out of
    // scope.
    list->push_back_item(w.get());
}

void SystemMailTab::open_notice(int i) {
    UiEffects::play("Click1_Audio");
    Row& row = rows_.at(i - 1);
    if (!row.reported) {
        // Set before the call goes out, so closing and reopening the notice sends no second report
        // and lowers the count once. The count drops without waiting for the answer, unlike in
        // claim(), where awards depend on it.
        row.reported = true;
        RPC::get_instance().call_bind("TAMO/message/readMail",
                                      engine::Value::list({AppGlobals::instance().player_id(), row.mail.get("mail_id")}),
                                      target_, [](int status, const engine::Value&, const std::string&) {
                                          if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                                      });
        set_count(mail_mark_count_ - 1);
    }
    move_items(i);
}

// Paid only once the server has recorded the claim: a refused or failed claim pays nothing and
// leaves the mail to claim again. The awards are paid even when the inbox has closed by then.
void SystemMailTab::claim(int i) {
    UiEffects::play("Click1_Audio");
    Row& row = rows_.at(i - 1);
    // Keeps a second tap from sending another claim while this one is under way; a failed answer
    // enables the button again.
    row.claim->disable();
    auto mask = CommunicatingMask::on_running_scene();
    mask.show();
    // The tab holds the one shared pointer to this flag, so the weak one expires with the tab and
    // tells the callback whether its members may still be touched.
    std::weak_ptr<bool> alive = alive_;
    // Copied into the callback so that payment needs nothing from the tab, which may be gone when
    // the answer arrives.
    const engine::Value awards = row.mail.get("award");
    RPC::get_instance().call(
        "TAMO/message/readMail", engine::Value::list({AppGlobals::instance().player_id(), row.mail.get("mail_id")}),
        [this, i, alive, awards, mask](int status, const engine::Value&, const std::string&) {
            mask.hide();
            const bool shown = !alive.expired();
            if (status != RPC::RPC_CALL_SUCCESS) {
                engine::log("request error");
                if (shown) rows_.at(i - 1).claim->enable();
                return;
            }
            for (const engine::Value& award : awards.as_table().sequence())
                SocialGrant::grant(award.get("item_id").to_string(), award.get("item_num").to_int(), "mail");
            // From here on the code touches the tab's rows and widgets, which exist only while the
            // tab does.
            if (!shown) return;
            Row& row = rows_.at(i - 1);
            set_count(mail_mark_count_ - 1);
            row.open->getImage()->set_visible(false);
            row.claim->getImage()->set_visible(false);
            part(row.info, "image_get")->set_visible(true);
        });
}

// With row 2 of 5 open, a tap on row 4 hides detail 2 and sends rows 3 to 5 up by 215, then shows
// detail 4 and sends row 5 down by 215. The moves are relative, so the two given to row 5 cancel
// out. A tap on the open row stops after the closing half.
void SystemMailTab::move_items(int i) {
    int open = 0;
    for (std::size_t j = 0; j < rows_.size() && !open; ++j)
        if (rows_[j].info->visible()) open = static_cast<int>(j) + 1;
    if (open) {
        detail(open)->set_visible(false);
        move_items_behind(open, true);
        if (open == i) return;
    }
    detail(i)->set_visible(true);
    move_items_behind(i, false);
}

void SystemMailTab::move_items_behind(int i, bool up) {
    // i counts from 1 and j from 0, so starting at j = i skips row i itself: for i = 2 the first
    // row moved is the third. For the last row nothing moves.
    for (std::size_t j = static_cast<std::size_t>(i); j < rows_.size(); ++j)
        rows_[j].widget->run_action(engine::MoveBy::create(kSlideTime, {0, up ? kSlide : -kSlide}).get());
}

void SystemMailTab::set_count(int n) {
    // Stored before posting, so a listener that reads mail_mark_count() in response gets the new
    // value.
    mail_mark_count_ = n;
    NotificationUtil::post(NotificationUtil::EventType::mail_mail_mark_count);
}
