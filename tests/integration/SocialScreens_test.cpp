// The friends and mail screens of two and more players against one real game server: requests,
// energy between friends with the server's day limits, unfriending, and system mail put on the
// server by its operator command.
#include <gtest/gtest.h>

#include <sstream>

#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/FriendLayer.h"
#include "UI/Layer/InviteRewardLayer.h"
#include "UI/Layer/MailLayer.h"
#include "UI/Layer/RequestEnergyLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "server/Operator.h"
#include "support/LoopbackServer.h"
#include "support/ResultScreenTest.h"
#include "support/RpcCall.h"

using engine::Value;

namespace {

// Plays several accounts through one client against a server on the loopback. as() changes who the
// client speaks for, open() and close() bring a screen up and take it down, and settle() runs
// frames until the server's answers have arrived. A test closes one player's screen before it
// turns to the next, because the client's state is shared.
class SocialScreensTest : public testenv::ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        loopback_.start();
        RPC::get_instance().init();
    }
    void TearDown() override {
        // The screens go first, then settle() lets the calls still out finish while the server is
        // up, and only then is the endpoint cleared. The player id is put back because AppGlobals
        // is a singleton that outlives the test.
        LayerManager::getInstance().clear_layer();
        scene->remove_all_children();
        settle(4);
        RPC::get_instance().set_endpoint(std::nullopt);
        AppGlobals::instance().set_player_id("p1");
        ResultScreenTest::TearDown();
    }
    // A new tourist account on the server; its id.
    std::string player(const std::string& name) {
        // The account name is built from the player's name, so different names within a test give
        // different accounts.
        auto a = testenv::rpc_call("TAMO/account/guestLogin", Value::list({"acct-" + name, 0, 3, name}));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(a.status, RPC::RPC_CALL_SUCCESS) << name;
        return a.content.get("guid").to_string();
    }
    // Changes the id on the client only; there is no new login, and the player must already exist
    // on the server.
    void as(const std::string& id) { AppGlobals::instance().set_player_id(id); }
    // Frames until every call out has been answered and handed over (a generous bound), then a few more.
    void settle(int frames = 4) {
        for (int i = 0; i < 4000 && RPC::get_instance().session_count() > 0; ++i) {
            engine::HttpClient::instance().wait(5);
            engine::Director::instance().step(0.02);
        }
        // These frames run even when no call was out, so changes that take a frame or two still
        // show.
        for (int i = 0; i < frames; ++i) engine::Director::instance().step(0.05);
    }
    template <class L>
    L* open() {
        // The local handle ends with this method. The raw pointer returned stays usable because
        // the layer is now in the scene, and must not be used after close().
        auto layer = L::create();
        LayerManager::getInstance().add_layer_to_scene(layer.get());
        settle();
        return layer.get();
    }
    void close(ModalLayer* layer) {
        layer->close_self();
        // Twenty frames of 0.05 make one second, time for the layer to leave the scene.
        settle(20);
    }
    static void press(engine::Widget* w) {
        // The tap goes straight to the widget, not through a screen position, so the tests check
        // visibility and touch state separately where they matter.
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
    // A widget of row i (from 0) of a list of the layer.
    static engine::Widget* in_row(ModalLayer* layer, const std::string& list, std::size_t i, const std::string& path) {
        auto* view = layer->widget_as<engine::ListView>(list);
        // This check does not stop the test, so callers assert the row count before they reach for
        // a row.
        EXPECT_LT(i, view->item_count()) << list;
        return ModalLayer::layout_widget(view->item(i), "row", path);
    }
    static std::size_t rows(ModalLayer* layer, const std::string& list) {
        return layer->widget_as<engine::ListView>(list)->item_count();
    }
    int bag(const std::string& item) {
        Value row = p.get_player_bag_info_by_id(item);
        // An item the player does not have gives no table and counts as 0.
        return row.is_table() ? row.get("item_num").to_int() : 0;
    }
    void befriend(const std::string& a, const std::string& b) {
        // Makes friends without the request and its acceptance. A friendship is two rows, one for
        // each direction, and the single INSERT writes both or neither. The ids must be numeric,
        // or std::stoll throws.
        loopback_.server().database().transaction([&](server::Connection& c) {
            c.query("INSERT INTO friends (player, friend) VALUES ($1, $2), ($2, $1)", {std::stoll(a), std::stoll(b)});
        });
    }
    int operator_command(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        // Runs the command in this process on the server's own database, with a fixed clock. The
        // result is the exit status, 0 for success; the printed text is dropped.
        return server::Operator(loopback_.server().database(), 1'800'000'000).run(args, out, err);
    }

    testenv::LoopbackServer loopback_;
    const std::string kFriendList = "node/image_dia/friend/panel_friend";
    const std::string kEnergyList = "node/image_dia/energy/panel_energy";
    const std::string kMailList = "node/image_dia/mail/panel_mail";
};

// One story in which each step needs the one before: request, acceptance, gift, a request for
// energy on the next day, and the end of the friendship.
TEST_F(SocialScreensTest, TwoPlayersBefriendTradeEnergyAndPartAgain) {
    const std::string a = player("a"), b = player("b");

    as(a);  // A finds B by id and sends a friend request
    auto* add = open<FriendAddLayer>();
    press(add->widget("node/image_dia/id/button_id"));
    EXPECT_FALSE(add->widget("node/image_dia/system/system_info")->visible());
    add->id_field()->set_text(b);
    press(add->widget("node/image_dia/id/id_info/button_search"));
    settle();
    engine::Widget* invite = add->widget("node/image_dia/id/id_info/image_dia_5/button_invite");
    // The invite button is in view only once the search has found somebody, so this also proves
    // that the search worked.
    ASSERT_TRUE(invite->visible_in_tree());
    press(invite);
    settle();
    EXPECT_EQ(add->widget_as<engine::Text>("node/image_dia/id/id_info/image_dia_5/button_invite/text_invite")->string(), "已发送");
    close(add);

    as(b);  // B accepts it in the inbox
    auto* mail = open<MailLayer>();
    // The inbox opens on tab 1, the friend requests; the tests switch to 2 for energy and 3 for
    // mail.
    EXPECT_EQ(mail->selected_tab(), 1);
    ASSERT_EQ(rows(mail, kFriendList), 1u);
    EXPECT_EQ(mail->friend_mark_count(), 1);
    EXPECT_EQ(mail->widget_as<engine::Text>("node/image_dia/button_friend/image_mark/text_1")->string(), "1");
    press(in_row(mail, kFriendList, 0, "button_agree"));
    settle();
    // An accepted request keeps its row, now with image_get showing, while the count mark on the
    // tab goes away.
    EXPECT_TRUE(in_row(mail, kFriendList, 0, "image_get")->visible());
    EXPECT_FALSE(mail->widget("node/image_dia/button_friend/image_mark")->visible());
    close(mail);

    // The names are spelled as std::string so that both pairs have the same type, which the braced
    // list needs.
    for (const auto& [me, other] : {std::pair{a, std::string("b")}, std::pair{b, std::string("a")}}) {  // both lists show each other
        as(me);
        auto* list = open<FriendLayer>();
        // The list holds the player too: two rows, yet the text counts one friend of 99.
        ASSERT_EQ(list->count(), 2u) << me;
        EXPECT_EQ(list->widget_as<engine::Text>("node/image_dia/text_friend_num")->string(), "当前好友数：1/99");
        // Nothing here fixes the order of the rows, so both are searched for the name.
        bool found = false;
        for (std::size_t i = 0; i < 2; ++i)
            found = found || dynamic_cast<engine::Text*>(in_row(list, "node/image_dia/listview", i, "info/text_name"))->string() == other;
        EXPECT_TRUE(found) << me << " does not list " << other;
        close(list);
    }

    // A sends energy to B, and B collects it: one small potion in B's bag.
    as(a);
    auto* list = open<FriendLayer>();
    // The player's own row may come first, so the friend's row is looked up by name.
    const std::size_t b_row =
        dynamic_cast<engine::Text*>(in_row(list, "node/image_dia/listview", 0, "info/text_name"))->string() == "b" ? 0 : 1;
    press(in_row(list, "node/image_dia/listview", b_row, "image_info/button_give"));
    settle(2);
    // Checked shortly after the answer, while the message layer is still on top.
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("WarningLayer"));
    close(list);
    as(b);
    // Taken before the gift is collected, so the check below does not depend on what a new account
    // starts with.
    const int potions = bag("item_101");
    mail = open<MailLayer>();
    mail->show_layout_by_type(2);
    ASSERT_EQ(rows(mail, kEnergyList), 1u);
    EXPECT_TRUE(in_row(mail, kEnergyList, 0, "button_get")->visible());
    press(in_row(mail, kEnergyList, 0, "button_get"));
    settle();
    EXPECT_EQ(bag("item_101"), potions + 1);
    // Ten can be taken in a day, and one has been: 10 - 1 = 9 left.
    EXPECT_EQ(dynamic_cast<engine::Text*>(in_row(mail, kEnergyList, 0, "text_des_0"))->string(), "今天还能领取9点体力呢");
    close(mail);

    // The next day B asks A for energy; A's agree leaves a gift in B's inbox.
    loopback_.set_now(1'800'000'000 + 86'400);
    // The clock has moved on by 86,400 seconds, one full day, so the day counts start again.
    list = open<FriendLayer>();
    const std::size_t a_row =
        dynamic_cast<engine::Text*>(in_row(list, "node/image_dia/listview", 0, "info/text_name"))->string() == "a" ? 0 : 1;
    press(in_row(list, "node/image_dia/listview", a_row, "image_info/button_demand"));
    settle();
    close(list);
    as(a);
    mail = open<MailLayer>();
    ASSERT_EQ(rows(mail, kEnergyList), 1u);
    EXPECT_TRUE(in_row(mail, kEnergyList, 0, "button_agree")->visible());
    press(in_row(mail, kEnergyList, 0, "button_agree"));
    settle();
    // Agreeing counts as giving: 20 - 1 = 19. The gift A sent the day before is not counted, or
    // this would say 18.
    EXPECT_EQ(dynamic_cast<engine::Text*>(in_row(mail, kEnergyList, 0, "text_des_0"))->string(), "今天还能赠送19点体力呢");
    close(mail);
    as(b);
    mail = open<MailLayer>();
    // A single row: the gift collected the day before is no longer listed, and this one comes from
    // A's agreement.
    ASSERT_EQ(rows(mail, kEnergyList), 1u);
    EXPECT_TRUE(in_row(mail, kEnergyList, 0, "button_get")->visible());
    close(mail);

    // A unfriends B: the list reloads with A alone.
    as(a);
    list = open<FriendLayer>();
    press(list->widget("node/image_dia/button_delete"));
    EXPECT_TRUE(list->is_show_delete_panel());
    const std::size_t row = dynamic_cast<engine::Text*>(in_row(list, "node/image_dia/listview", 0, "info/text_name"))->string() == "b" ? 0 : 1;
    // This only marks the row. While the delete panel is up, button_add is what carries out the
    // removal.
    press(in_row(list, "node/image_dia/listview", row, "info/panel_delete/image_select"));
    press(list->widget("node/image_dia/button_add"));
    settle();
    // Success clears the selection, drops the friend's row and leaves delete mode.
    EXPECT_EQ(list->delete_num(), 0);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_FALSE(list->is_show_delete_panel());
}

TEST_F(SocialScreensTest, TheServerRefusesThe21stGiftAndThe11thTakeAndTheInboxGreysAtTheLimits) {
    const std::string giver = player("giver"), taker = player("taker");
    std::vector<std::string> friends;
    // The giver needs 21 different receivers, and the last friend, index 21, is kept back to send
    // the request later on.
    for (int i = 0; i < 22; ++i) {
        friends.push_back(player("f" + std::to_string(i)));
        befriend(giver, friends.back());
        befriend(taker, friends.back());
    }
    as(giver);
    for (int i = 0; i < 21; ++i) {
        // The third value is the kind of message: 2 is a gift of energy, 3 a request for it.
        auto r = testenv::rpc_call("TAMO/message/newMsg", Value::list({giver, friends[i], 2, 0}));
        // i = 19 is the 20th gift and still passes; i = 20 is the 21st and is refused.
        EXPECT_EQ(r.status, i < 20 ? RPC::RPC_CALL_SUCCESS : RPC::RPC_CALL_FAILURE) << "gift " << i + 1;
    }
    for (int i = 0; i < 11; ++i) {
        // A message is sent under its sender's own id, so the client changes player for each one.
        // Each friend gives once, far from the giving limit; here the taker's limit is tested.
        as(friends[i]);
        testenv::rpc_call("TAMO/message/newMsg", Value::list({friends[i], taker, 2, 0}));
    }
    as(taker);
    auto list = testenv::rpc_call("TAMO/message/getMsgList", Value::list({taker}));
    ASSERT_EQ(list.content.len(), 11);
    // Lists from the server count from 1, unlike the friends vector, so the 10th message is the
    // last that can be taken.
    for (int i = 1; i <= 11; ++i) {
        auto r = testenv::rpc_call("TAMO/message/handleMsg", Value::list({taker, list.content.get(i).get("id"), 1}));
        EXPECT_EQ(r.status, i <= 10 ? RPC::RPC_CALL_SUCCESS : RPC::RPC_CALL_FAILURE) << "take " << i;
    }

    // The giver has given 20 today: a friend's request shows its give button grey and dead.
    as(friends[21]);
    // Asking for energy still works at the giver's limit; it is the giver's answer that is
    // blocked.
    testenv::rpc_call("TAMO/message/newMsg", Value::list({friends[21], giver, 3, 0}));
    as(giver);
    auto* mail = open<MailLayer>();
    EXPECT_EQ(mail->sendgiftnum(), 20);
    ASSERT_EQ(rows(mail, kEnergyList), 1u);
    engine::Widget* agree = in_row(mail, kEnergyList, 0, "button_agree");
    // The grey look belongs to the ButtonWrap attached to the widget and the touch state to the
    // widget itself, so both are checked.
    EXPECT_TRUE(dynamic_cast<ButtonWrap*>(agree->extension())->isDarkButton());
    EXPECT_FALSE(agree->touch_enabled());
    // The row can still be closed, so a request that cannot be met today need not stay in the
    // inbox.
    EXPECT_TRUE(in_row(mail, kEnergyList, 0, "close")->touch_enabled());
    close(mail);

    // The taker has taken 10: a new gift shows its collect button grey.
    as(friends[12]);
    // Friend 12 has not sent the taker anything yet; the eleven gifts above came from friends 0 to
    // 10.
    testenv::rpc_call("TAMO/message/newMsg", Value::list({friends[12], taker, 2, 0}));
    as(taker);
    mail = open<MailLayer>();
    EXPECT_EQ(mail->gotgiftnum(), 10);
    bool greyed = false;
    // The refused 11th gift may be listed beside the new one, so any row with a grey, dead collect
    // button will do.
    for (std::size_t i = 0; i < rows(mail, kEnergyList); ++i) {
        engine::Widget* get = in_row(mail, kEnergyList, i, "button_get");
        greyed = greyed || (get->visible() && dynamic_cast<ButtonWrap*>(get->extension())->isDarkButton() && !get->touch_enabled());
    }
    EXPECT_TRUE(greyed);
}

// Two mails, one with a reward and one plain notice, show that claiming touches only the mail
// claimed.
TEST_F(SocialScreensTest, ASystemMailRewardIsClaimedOnceAndIsGoneAtTheNextOpening) {
    const std::string me = player("reader");
    // An award is written as item:count, with commas between: two of item_101 and 100 of item_02,
    // for this player alone.
    ASSERT_EQ(operator_command({"mail", "send", "--title", "欢迎", "--content", "送你两瓶体力药水", "--to", me, "--award", "item_101:2,item_02:100"}), 0);
    ASSERT_EQ(operator_command({"mail", "send", "--title", "公告", "--content", "周末活动", "--notice"}), 0);
    as(me);
    const int potions = bag("item_101");
    auto* mail = open<MailLayer>();
    mail->show_layout_by_type(3);
    ASSERT_EQ(mail->mail_tab().row_count(), 2u);
    // Both mails count as new; the claim below brings the mark down to 1.
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 2);
    EXPECT_EQ(mail->widget_as<engine::Text>("node/image_dia/button_mail/image_mark/text_1")->string(), "2");
    // The reward mail (the newest first): its awards in layout "2".
    const std::size_t reward = mail->mail_tab().row(1)->child_by_name("panel_reward")->visible() ? 0 : 1;
    // Rows count from 0 but details from 1, so row 0 has detail 1.
    engine::Widget* info = mail->mail_tab().detail(static_cast<int>(reward) + 1);
    // The mail carries two awards, so layout "2" shows and "1" stays hidden. "x2" is the count of
    // the first award, not the number of awards.
    EXPECT_TRUE(ModalLayer::layout_widget(info, "mail", "2")->visible());
    EXPECT_FALSE(ModalLayer::layout_widget(info, "mail", "1")->visible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(ModalLayer::layout_widget(info, "mail", "2/text_num_1"))->string(), "x2");
    press(in_row(mail, kMailList, reward, "panel_reward/button_check"));
    EXPECT_TRUE(info->visible());
    press(ModalLayer::layout_widget(info, "mail", "button_get_0"));
    settle();
    EXPECT_EQ(bag("item_101"), potions + 2);
    EXPECT_TRUE(ModalLayer::layout_widget(info, "mail", "image_get")->visible());
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 1);
    close(mail);

    // A claimed mail stays on the open screen with image_get showing, and is gone only when the
    // inbox is opened anew.
    mail = open<MailLayer>();
    EXPECT_EQ(mail->mail_tab().row_count(), 1u);  // the notice alone
    EXPECT_EQ(bag("item_101"), potions + 2);
}

TEST_F(SocialScreensTest, AnInviteeNamesTheInviterOnceAndTheInviterClaimsTheFirstTierOnce) {
    const std::string a = player("inviter"), b = player("invitee");
    // Set before the screen opens and cleared at the end, because the value lives in a singleton
    // shared with other tests.
    AppGlobals::instance().set_login_platform(1);
    as(b);
    const int potions = bag("item_103");
    auto* invite = open<InviteRewardLayer>();
    // The panel for naming an inviter shows only as long as none has been named.
    ASSERT_TRUE(invite->widget("node/image_dia/image_dia_down")->visible());
    invite->id_field()->set_text(a);
    press(invite->widget("node/image_dia/image_dia_down/button_get"));
    settle();
    EXPECT_EQ(bag("item_103"), potions + 1);
    EXPECT_FALSE(invite->widget("node/image_dia/image_dia_down")->visible());
    close(invite);
    invite = open<InviteRewardLayer>();  // named: the panel stays away, and a second naming is refused
    EXPECT_FALSE(invite->widget("node/image_dia/image_dia_down")->visible());
    // With the panel hidden there is no button to press, so the layer's method is called directly.
    // The potion count must not rise a second time.
    invite->send_invite_with_id(a);
    settle();
    EXPECT_EQ(bag("item_103"), potions + 1);
    close(invite);

    as(a);
    invite = open<InviteRewardLayer>();
    EXPECT_EQ(invite->invite_count(), 1);
    EXPECT_EQ(invite->widget_as<engine::Text>("node/image_dia/image_num_dia/text_num")->string(), "1");
    // Tiers count from 1: one invitee is enough for tier 1 but not for tier 2. Tier 1 is row 0 of
    // the list.
    ASSERT_TRUE(invite->can_claim(1));
    EXPECT_FALSE(invite->can_claim(2));
    const double jewels = p.get_player_jewel();
    press(in_row(invite, "node/image_dia/listview", 0, "info"));
    // Read with no settle() in between: the ten jewels are there as soon as the press returns.
    EXPECT_EQ(p.get_player_jewel(), jewels + 10);
    close(invite);
    invite = open<InviteRewardLayer>();
    // A freshly opened screen still knows that the tier was claimed, so the claim does not live in
    // the closed layer.
    EXPECT_FALSE(invite->can_claim(1));
    AppGlobals::instance().set_login_platform(std::nullopt);
}

}  // namespace
