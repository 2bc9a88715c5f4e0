#pragma once
#include <memory>
#include <string>
#include <vector>

#include "UI/Layer/ServerBoundLayer.h"
#include "UI/Layer/SystemMailTab.h"
#include "engine/base/Value.h"

class BagRewardWidget;
class ButtonWrap;

// The inbox ("mail.csb"): friend requests (tab 1), energy requests and gifts between friends
// (tab 2) and the server's system mail (tab 3, SystemMailTab). Every opening loads the gift
// counters, the message list and the mail list again; nothing is kept between openings.
//
//   LayerManager::getInstance().add_layer_to_scene(MailLayer::create().get());
//
// A row action shows at the tap and counts at once; a call that then fails puts the row and
// both counts back. A collected gift puts one small energy potion in the bag when the server
// says so, also when the inbox has closed in the meantime.
class MailLayer : public ServerBoundLayer {
public:
    static constexpr int sendgiftnum_limit = 20;
    static constexpr int gotgiftnum_limit = 10;
    static constexpr const char* kGiftItem = "item_101";

    MailLayer();
    static engine::Ptr<MailLayer> create() { return engine::make<MailLayer>(); }

    // Tab 1 friend requests, 2 energy, 3 system mail.
    void show_layout_by_type(int tab);
    void close_self() override;

    int selected_tab() const { return tab_; }
    int friend_mark_count() const { return friend_mark_count_; }
    int energy_mark_count() const { return energy_mark_count_; }
    int64_t sendgiftnum() const { return sendgiftnum_; }
    int64_t gotgiftnum() const { return gotgiftnum_; }
    SystemMailTab& mail_tab() { return *mail_tab_; }


private:
    struct Row {
        std::string id;
        bool gift = false;  // tab 2: an energy gift (collect) rather than a request (give)
        engine::Widget* widget = nullptr;
        engine::Ptr<ButtonWrap> agree, get, ignore;
    };

    void request_gift_counters();
    void request_messages();
    void fill_friend_requests(const std::vector<engine::Value>& list);
    void fill_energy(const std::vector<engine::Value>& requests, const std::vector<engine::Value>& gifts);
    engine::Ptr<engine::Widget> new_row(const std::string& list_path, const engine::Value& message);

    void answer_friend(Row& row, bool accept);
    void give_energy(Row& row);
    void collect_gift(Row& row);
    void ignore_energy(Row& row);
    void all_agree();
    void all_ignore();
    // Greys and disables every give (collect) button still showing once today's gives
    // (collects) are spent; brings them back when an undone action leaves some again.
    void apply_limits();
    void set_friend_count(int n);
    void set_energy_count(int n);
    void update_badge(const char* tab_button, int count);
    void show_left(Row& row, const char* text_key, int64_t left);
    std::vector<Row>& rows_of(bool energy) { return energy ? energy_rows_ : friend_rows_; }

    int tab_ = 1;
    // The server's counts, wide: any whole number it sends stays countable and subtractable.
    int64_t sendgiftnum_ = 0, gotgiftnum_ = 0;
    int friend_mark_count_ = 0, energy_mark_count_ = 0;
    std::vector<Row> friend_rows_, energy_rows_;
    std::unique_ptr<SystemMailTab> mail_tab_;
    engine::Ptr<BagRewardWidget> reward_;
    engine::Ptr<ButtonWrap> all_agree_, all_ignore_, close_, add_, demand_;
    std::vector<engine::Ptr<ButtonWrap>> tabs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
