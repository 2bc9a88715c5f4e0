#include "UI/Layer/FriendLayer.h"

#include <ctime>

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
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "friend.csb";
constexpr const char* kList = "node/image_dia/listview";
constexpr double kGrowDelay = 0.1;
constexpr double kGrowBy = 120;
constexpr double kAskX = 300, kGiveX = 580;

engine::Widget* part(engine::Node* root, const std::string& path) { return ModalLayer::layout_widget(root, kLayout, path); }
void set_text(engine::Node* root, const std::string& path, const std::string& s) {
    dynamic_cast<engine::Text*>(part(root, path))->set_string(s);
}
// The last login as the short date of the default locale.
std::string short_date(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "";
    char buf[64];
    return std::strftime(buf, sizeof buf, "%x", &tm) ? buf : "";
}
void grey(ButtonWrap& b, const char* label, const char* text) {
    b.disable();
    b.setDarkButtonWithText(engine::Value(false), label);
    if (text) set_text(b.getImage(), label, text);
}
}  // namespace

FriendLayer::FriendLayer() : ServerBoundLayer("FriendLayer", kLayout, "friend") {
    add_ = wire_button("node/image_dia/button_add", "Click2_Audio", [this] { add_or_confirm(); });
    delete_ = wire_button("node/image_dia/button_delete", "Click2_Audio", [this] { toggle_delete(); });
    close_ = wire_button("node/image_dia/button_close", "Ui_Cancelitem_Audio", [this] { close_self(); });
    initListview();
}

void FriendLayer::initListview() {
    loaded_ = false;
    widget("node/image_dia/text_friend_num")->set_visible(false);
    prepare_list(widget(kList));
    friends_.clear();
    RPC::get_instance().call_bind("TAMO/friend/getFriendlist", engine::Value::list({AppGlobals::instance().player_id()}),
                                  this, [this](int status, const engine::Value& answer, const std::string&) {
                                      if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                      fill(answer);
                                  });
}

void FriendLayer::fill(const engine::Value& list) {
    auto* view = dynamic_cast<engine::ListView*>(widget(kList));
    const std::string me = AppGlobals::instance().player_id();
    std::vector<engine::Value> records;
    if (list.is_table())
        for (const engine::Value& f : list.as_table().sequence())
            if (f.is_table()) records.push_back(f);
    auto* num = dynamic_cast<engine::Text*>(widget("node/image_dia/text_friend_num"));
    num->set_string("当前好友数：" + std::to_string(std::max(0, static_cast<int>(records.size()) - 1)) + "/99");
    num->set_visible(true);
    for (std::size_t k = 0; k < records.size(); ++k) {
        auto w = engine::LayoutReader::load_part(kLayout, std::string(kList) + "/panel_1");
        if (!w || !view) return;
        const engine::Value& f = records[k];
        const int i = static_cast<int>(k) + 1;
        Row row;
        row.record = f;
        row.own = f.get("guid").to_string() == me;
        row.widget = w.get();
        row.panel = part(w.get(), "image_info");
        row.panel->set_visible(false);
        engine::Widget* info = part(w.get(), "info");
        part(info, "panel_delete")->set_visible(false);
        row.mark = part(info, "panel_delete/image_select/image_get");
        row.mark->set_visible(false);
        static const char* medals[] = {"rank_first", "rank_second", "rank_third"};
        auto* medal = dynamic_cast<engine::ImageView*>(part(info, "image_rank_num"));
        medal->set_visible(i <= 3);
        part(info, "text_rank_num")->set_visible(i > 3);
        if (i <= 3) medal->load_texture(std::string("images/section/friend/") + medals[i - 1] + ".png");
        set_text(info, "text_rank_num", std::to_string(i));
        FriendHead::show(dynamic_cast<engine::ImageView*>(part(info, "image_id")), f);
        set_text(info, "text_name", f.get("name").to_string());
        set_text(info, "image_star/text_star_num", std::to_string(f.get("totalStar").to_int()));
        set_text(info, "text_stage_num", std::to_string(int64_t{f.get("maxChapter").to_int()} + 1));
        set_text(info, "panel_delete/image_select/text_time", short_date(f.get("logintime").to_number()));
        dynamic_cast<engine::ImageView*>(info)->load_texture(
            std::string("images/section/friend/") + (row.own ? "friend_rank_2.png" : "friend_rank_1.png"));
        if (row.own) info->set_color({255, 241, 196});
        row.demand = ServerBoundLayer::wrap_widget(part(row.panel, "button_demand"));
        row.give = ServerBoundLayer::wrap_widget(part(row.panel, "button_give"));
        row.info = ServerBoundLayer::wrap_widget(info);
        row.select = ServerBoundLayer::wrap_widget(part(info, "panel_delete/image_select"));
        if (f.get("isRequestGift").truthy()) grey(*row.demand, "text_demand", nullptr);
        if (f.get("isSendGift").truthy()) grey(*row.give, "text_give", nullptr);
        for (engine::Widget* b : {row.demand->getImage(), row.give->getImage(), row.select->getImage()}) b->set_visible(!row.own);
        const std::size_t at = friends_.size();
        row.info->addTouchEndCallback([this, i] {
            UiEffects::play("Click2_Audio");
            tap_row(i);
        });
        row.select->addTouchEndCallback([this, at] {
            UiEffects::play("Click2_Audio");
            friends_[at].mark->set_visible(!friends_[at].mark->visible());
        });
        row.demand->addTouchEndCallback([this, at] { ask(friends_[at]); });
        row.give->addTouchEndCallback([this, at] { give(friends_[at]); });
        friends_.push_back(std::move(row));
        view->push_back_item(w.get());
    }
    loaded_ = true;
    grow_list(view, kGrowBy, kGrowDelay);
}

void FriendLayer::tap_row(int i) {
    if (is_show_delete_panel_) return;
    int open = 0;
    for (std::size_t j = 0; j < friends_.size() && !open; ++j)
        if (friends_[j].panel->visible()) open = static_cast<int>(j) + 1;
    if (open) {
        friends_[open - 1].panel->set_visible(false);
        move_items_behind(open, true);
        if (open == i) return;
    }
    Row& row = friends_[i - 1];
    row.panel->set_visible(true);
    place_button(row);
    move_items_behind(i, false);
}

void FriendLayer::place_button(Row& row) {
    if (row.own) return;
    const bool ask_off = row.demand->isDarkButton(), give_off = row.give->isDarkButton();
    engine::Widget* a = row.demand->getImage();
    engine::Widget* g = row.give->getImage();
    a->set_visible(!ask_off);
    g->set_visible(!give_off);
    a->set_position(give_off ? kSingleX : kAskX, a->position().y);
    g->set_position(ask_off ? kSingleX : kGiveX, g->position().y);
}

void FriendLayer::move_items_behind(int index, bool up) {
    for (std::size_t j = static_cast<std::size_t>(index); j < friends_.size(); ++j)
        friends_[j].widget->run_action(engine::MoveBy::create(kSlideTime, {0, up ? kSlide : -kSlide}).get());
}

void FriendLayer::ask(Row& row) {
    UiEffects::play("Click2_Audio");
    grey(*row.demand, "text_demand", "已请求");
    RPC::get_instance().call("TAMO/message/newMsg",
                             engine::Value::list({AppGlobals::instance().player_id(), row.record.get("guid"), 3, 0}),
                             [](int status, const engine::Value&, const std::string&) {
                                 if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                             });
}

void FriendLayer::give(Row& row) {
    UiEffects::play("Click2_Audio");
    grey(*row.give, "text_give", "已发送");
    RPC::get_instance().call_bind(
        "TAMO/message/newMsg", engine::Value::list({AppGlobals::instance().player_id(), row.record.get("guid"), 2, 0}), this,
        [](int status, const engine::Value& answer, const std::string&) {
            if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
            const std::string format = ResourceManager::getInstance().getTextStringByKey("FriendLayer_1").value_or("%d");
            auto toast = WarningLayer::create();
            toast->set_text_string(fill_text(format, {std::to_string(int64_t{sendgiftnum_limit} - answer.get("sendgiftnum").to_int(sendgiftnum_limit))}));
            LayerManager::getInstance().add_layer_to_scene(toast.get());
        });
    NotificationUtil::post_daily_task("task_09", 1);
}

void FriendLayer::set_labels(bool removal) {
    set_text(delete_->getImage(), "text_delete", removal ? "取消" : "删除好友");
    set_text(add_->getImage(), "text_add", removal ? "确定删除" : "添加好友");
}

void FriendLayer::toggle_delete() {
    if (!loaded_) return;
    if (!is_show_delete_panel_) {
        show_delete_panel(true);
        set_labels(true);
        return;
    }
    show_delete_panel(false);
    set_labels(false);
    for (Row& r : friends_) r.mark->set_visible(false);
}

void FriendLayer::show_delete_panel(bool on) {
    is_show_delete_panel_ = on;
    for (std::size_t j = 0; j < friends_.size(); ++j) {
        Row& r = friends_[j];
        engine::Widget* info = r.info->getImage();
        part(info, "image_star")->set_visible(!on);
        part(info, "panel_delete")->set_visible(on);
        if (on) r.info->disable();
        else r.info->enable();
        if (on && r.panel->visible()) {
            r.panel->set_visible(false);
            move_items_behind(static_cast<int>(j) + 1, true);
        }
    }
}

// Each answer, refused or not, counts: the list is rebuilt once every removal has answered, and
// a refused row shows again as it stands on the server.
void FriendLayer::add_or_confirm() {
    if (!is_show_delete_panel_) {
        LayerManager::getInstance().add_layer_to_scene(FriendAddLayer::create().get());
        return;
    }
    const std::string me = AppGlobals::instance().player_id();
    int sent = 0;
    for (Row& r : friends_) {
        if (r.own || !r.mark->visible()) continue;
        ++sent;
        ++delete_num_;
        RPC::get_instance().call_bind("TAMO/friend/unfriend", engine::Value::list({me, r.record.get("guid")}), this,
                                      [this](int status, const engine::Value&, const std::string&) {
                                          if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
                                          --delete_num_;
                                      });
    }
    if (sent > 0 && !polling_) {
        polling_ = true;
        schedule([this](double) {
            if (delete_num_ > 0) return;
            polling_ = false;
            unschedule("check_delete_num");
            initListview();
        }, "check_delete_num", kPollInterval);
    }
    show_delete_panel(false);
    set_labels(false);
}

void FriendLayer::close_self() {
    if (is_closing()) return;
    unschedule("check_delete_num");
    polling_ = false;
    ModalLayer::close_self();
    set_list_fade_out(widget(kList));
}
