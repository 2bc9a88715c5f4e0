// The inbox against scripted server answers: counts and limits, the bulk buttons, a failed row
// action put back, a collect answered after closing, a slow answer kept from the next inbox, and
// system mail paid only when recorded.
#include <gtest/gtest.h>

#include <limits>

#include "UI/Layer/MailLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "engine/ui/Text.h"
#include "support/DialogRpcTest.h"
#include "support/ScreenBox.h"

namespace {

constexpr const char* kEnergy = "node/image_dia/energy/panel_energy";

// The result is pasted in as raw JSON, so callers pass text such as null or [] without further
// quoting.
std::string ok(const std::string& result) { return R"({"errCode": 0, "result": )" + result + "}"; }
// Requests (type 3) come first and gifts (type 2) after them, which fixes the row numbers the
// tests use. With messages(1, 1) row 0 is the request with id 1 and row 1 the gift with id 2.
std::string messages(int requests, int gifts) {
    std::string list;
    for (int i = 0; i < requests + gifts; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"id": ")" + std::to_string(i + 1) + R"(", "type": ")" + (i < requests ? "3" : "2") +
                R"(", "senderinfo": {"guid": "9", "name": "小糖", "sex": "2", "headUrl": ""}})";
    }
    return ok("[" + list + "]");
}

class MailLayerTest : public testenv::DialogRpcTest {
protected:
    void SetUp() override {
        DialogRpcTest::SetUp();
        // An empty system mail list is the default. A test that needs mails sets its own answer
        // before calling open_inbox, which leaves this one alone.
        answer("message/getMailList", ok("[]"));
    }
    // The answers are set before the layer is opened, so its first calls already find them. sent
    // and got are the day's counts so far, and the requests and gifts fill the energy rows.
    MailLayer* open_inbox(int sent, int got, int requests, int gifts) {
        answer("account/charinfo", ok(R"({"sendgiftnum": )" + std::to_string(sent) + R"(, "gotgiftnum": )" + std::to_string(got) + "}"));
        answer("message/getMsgList", messages(requests, gifts));
        MailLayer* mail = open(MailLayer::create());
        mail->show_layout_by_type(2);
        return mail;
    }
    static ButtonWrap* button(MailLayer* mail, std::size_t row, const char* name) {
        return dynamic_cast<ButtonWrap*>(in_row(mail, kEnergy, row, name)->extension());
    }
    static std::string line(MailLayer* mail, std::size_t row) {
        return dynamic_cast<engine::Text*>(in_row(mail, kEnergy, row, "text_des_0"))->string();
    }
};

TEST_F(MailLayerTest, TheLastGiveOfTheDayGreysTheOtherRequestsAtOnce) {
    // With 19 of the day's 20 gives used, one is left for two requests.
    MailLayer* mail = open_inbox(19, 0, 2, 0);
    answer("message/handleMsg", ok(R"({"sendgiftnum": 20})"));
    EXPECT_FALSE(button(mail, 1, "button_agree")->isDarkButton());
    press(in_row(mail, kEnergy, 0, "button_agree"));
    // Checked before settle, so the other row must go dark on the press itself and not wait for
    // the server's count.
    EXPECT_TRUE(button(mail, 1, "button_agree")->isDarkButton());
    EXPECT_FALSE(in_row(mail, kEnergy, 1, "button_agree")->touch_enabled());
    // Only giving is barred by the limit; the request can still be dismissed.
    EXPECT_TRUE(in_row(mail, kEnergy, 1, "close")->touch_enabled());
    settle();
    EXPECT_EQ(line(mail, 0), "今天还能赠送0点体力呢");
}

// Counts a server sends at the ends of a whole number stay countable: the buttons and the day's
// lines follow the difference to the limit.
TEST_F(MailLayerTest, CountsAtTheEndsOfAWholeNumberKeepTheButtonsAndTheDaysLines) {
    // Taking the smallest int from a limit gives more than an int can hold: 20 + 2147483648 =
    // 2147483668 gives left, and 10 + 2147483648 = 2147483658 collects left. The difference
    // therefore needs a wider type.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case { int sent, got; bool give; const char* row_button; const char* answer; const char* line; };
    for (const Case& c : {Case{kMin, kMax, true, "button_agree", R"({"sendgiftnum": -2147483648})", "今天还能赠送2147483668点体力呢"},
                          Case{kMax, kMin, false, "button_get", R"({"gotgiftnum": -2147483648})", "今天还能领取2147483658点体力呢"}}) {
        SCOPED_TRACE(c.row_button);
        MailLayer* mail = open_inbox(c.sent, c.got, 1, 1);
        // Each case has one count far below its limit and the other far above, so exactly one of
        // the two buttons is dark.
        EXPECT_EQ(button(mail, 0, "button_agree")->isDarkButton(), !c.give);
        EXPECT_EQ(button(mail, 1, "button_get")->isDarkButton(), c.give);
        answer("message/handleMsg", ok(c.answer));
        // Row 0 is the request and row 1 the gift, so the pressed row is the one whose button is
        // still bright.
        const std::size_t row = c.give ? 0 : 1;
        press(in_row(mail, kEnergy, row, c.row_button));
        settle();
        EXPECT_EQ(line(mail, row), c.line);
        mail->close_self();
        settle(60);
    }
}

TEST_F(MailLayerTest, AgreeAllGivesAndCollectsUpToTheDaysLimits) {
    // Of three requests only 20 - 18 = 2 can be given, while all four gifts fit under the collect
    // limit of 10. That makes six calls and leaves one request on the mark, which began at 3 + 4 =
    // 7.
    MailLayer* mail = open_inbox(18, 0, 3, 4);
    answer("message/handleMsg", ok(R"({"sendgiftnum": 20, "gotgiftnum": 4})"));
    EXPECT_EQ(mail->widget_as<engine::Text>("node/image_dia/button_energy/image_mark/text_1")->string(), "7");
    const int potions = bag("item_101");
    press(mail->widget("node/image_dia/button_all_agree"));
    settle();
    EXPECT_EQ(calls_of("message/handleMsg").size(), 6u);
    EXPECT_TRUE(button(mail, 2, "button_agree")->isDarkButton());
    // Only the collected gifts add potions; the two gives add none.
    EXPECT_EQ(bag("item_101"), potions + 4);
    EXPECT_EQ(mail->energy_mark_count(), 1);
    EXPECT_EQ(mail->widget_as<engine::Text>("node/image_dia/button_energy/image_mark/text_1")->string(), "1");
}

TEST_F(MailLayerTest, ARowWhoseCallFailsIsPutBackWithItsCounts) {
    MailLayer* mail = open_inbox(19, 0, 2, 0);
    fail("message/handleMsg");
    press(in_row(mail, kEnergy, 0, "button_agree"));
    // The press counts the give before any answer: 19 becomes 20 sent and the mark drops from 2 to
    // 1. The failure has to undo both, and with one give free again the other request lights up as
    // well.
    EXPECT_EQ(mail->sendgiftnum(), 20);
    EXPECT_EQ(mail->energy_mark_count(), 1);
    settle();
    EXPECT_TRUE(in_row(mail, kEnergy, 0, "button_agree")->visible());
    EXPECT_FALSE(in_row(mail, kEnergy, 0, "image_get")->visible());
    EXPECT_EQ(mail->sendgiftnum(), 19);
    EXPECT_EQ(mail->energy_mark_count(), 2);
    EXPECT_FALSE(button(mail, 1, "button_agree")->isDarkButton());
}

TEST_F(MailLayerTest, AGiftCollectedJustBeforeClosingIsStillGranted) {
    engine::Ptr<MailLayer> mail(open_inbox(0, 0, 0, 1));
    // The call is held back so that it can be answered by hand after the inbox has gone.
    hold("message/handleMsg");
    const int potions = bag("item_101");
    press(in_row(mail.get(), kEnergy, 0, "button_get"));
    mail->close_self();
    step_frames(60, 1.0 / 60);
    EXPECT_FALSE(mail->parent());
    // The test lets go of its own pointer too, so the grant cannot depend on the test keeping the
    // inbox alive.
    mail = nullptr;
    ASSERT_EQ(held_sessions().size(), 1u);
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, ok(R"({"gotgiftnum": 1})"));
    settle();
    EXPECT_EQ(bag("item_101"), potions + 1);
}

TEST_F(MailLayerTest, OnlyOpenMailsAndNoticesAreListedAndARefusedClaimPaysNothing) {
    // Mails 1, 2 and 3 get rows: a read notice, an unread notice whose numbers come as strings,
    // and an unclaimed reward. Left out are the claimed reward, the unknown type and the reward
    // with no awards. The mark counts only what is still open, mails 2 and 3.
    answer("message/getMailList", ok(R"([
        {"mail_id": 1, "mail_type": 2, "isValid": 0, "title": "旧公告", "content": "a", "award": []},
        {"mail_id": 2, "mail_type": "2", "isValid": "1", "title": "新公告", "content": "b", "award": []},
        {"mail_id": 3, "mail_type": 1, "isValid": 1, "title": "奖励", "content": "c",
         "award": [{"item_id": "item_02", "item_num": "100"}, {"item_id": "item_101", "item_num": 1}]},
        {"mail_id": 4, "mail_type": 1, "isValid": 0, "title": "已领", "content": "d", "award": [{"item_id": "item_02", "item_num": 1}]},
        {"mail_id": 5, "mail_type": 7, "isValid": 1, "title": "未知", "content": "e", "award": []},
        {"mail_id": 6, "mail_type": 1, "isValid": 1, "title": "空", "content": "f", "award": []}])"));
    MailLayer* mail = open_inbox(0, 0, 0, 0);
    ASSERT_EQ(mail->mail_tab().row_count(), 3u);
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 2);

    // Opening the unread notice twice reports it once.
    answer("message/readMail", ok("null"));
    press(ModalLayer::layout_widget(mail->mail_tab().row(2), "mail", "panel_notice/button_get"));
    press(ModalLayer::layout_widget(mail->mail_tab().row(2), "mail", "panel_notice/button_get"));
    settle();
    EXPECT_EQ(calls_of("message/readMail").size(), 1u);
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 1);

    // The claim is refused first: no gold may be paid, the mark must stay at 1, and the button
    // must take touches again so that the player can retry.
    fail("message/readMail");
    const double gold = Player::getInstance().get_player_gold();
    engine::Widget* info = mail->mail_tab().detail(3);
    mail->mail_tab().move_items(3);
    press(ModalLayer::layout_widget(info, "mail", "button_get_0"));
    settle();
    EXPECT_EQ(Player::getInstance().get_player_gold(), gold);
    EXPECT_TRUE(ModalLayer::layout_widget(info, "mail", "button_get_0")->touch_enabled());
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 1);

    // The same button now succeeds and pays the 100 gold, whose amount came as a string.
    answer("message/readMail", ok("null"));
    press(ModalLayer::layout_widget(info, "mail", "button_get_0"));
    settle();
    EXPECT_EQ(Player::getInstance().get_player_gold(), gold + 100);
    EXPECT_EQ(mail->mail_tab().mail_mark_count(), 0);
}

// A newer server's award (an item this game has no place for, a count it does not read) would be
// claimed and never paid: such a mail gets no row and no count, and stays unclaimed on the server.
TEST_F(MailLayerTest, AMailWithAnAwardThisGameCannotPayIsLeftUnclaimed) {
    const struct {
        const char* award;
        bool listed;
    } cases[] = {
        {R"({"item_id": "item_02", "item_num": 100})", true},
        {R"({"item_id": "item_101", "item_num": "2"})", true},
        {R"({"item_id": "item_601", "item_num": 3})", false},
        {R"({"item_id": "item_101"})", false},
        {R"({"item_id": "item_101", "item_num": 1.5})", false},
        {R"({"item_id": "item_101", "item_num": 0})", false},
        {R"({"item_num": 1})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        // The doubtful award always follows one that can be paid. A single bad award must drop the
        // whole mail, since a claim covers both together.
        answer("message/getMailList", ok(R"([{"mail_id": 9, "mail_type": 1, "isValid": 1, "title": "奖励", "content": "c",
            "award": [{"item_id": "item_03", "item_num": 5}, )" + std::string(c.award) + "]}]"));
        MailLayer* mail = open_inbox(0, 0, 0, 0);
        EXPECT_EQ(mail->mail_tab().row_count(), c.listed ? 1u : 0u);
        EXPECT_EQ(mail->mail_tab().mail_mark_count(), c.listed ? 1 : 0);
        mail->close_self();
        step_frames(60, 1.0 / 60);
    }
}

// Amounts up to the largest a reward mail carries are read whole, each beside its own picture:
// a long one is drawn smaller instead of over its neighbours or past the panel.
TEST_F(MailLayerTest, AwardAmountsOfEveryLengthStayApartInsideTheirPanel) {
    // One to four awards use different layouts, so the sizes of these lists cover each of them,
    // with the largest int among the amounts.
    const std::vector<std::vector<int>> cases = {
        {5}, {2147483647}, {1, 2147483647}, {99999999, 1234567, 100000}, {2147483647, 99999999, 1234567, 100000}};
    for (const std::vector<int>& amounts : cases) {
        std::string award;
        for (int n : amounts) award += std::string(award.empty() ? "" : ",") + R"({"item_id": "item_02", "item_num": )" + std::to_string(n) + "}";
        SCOPED_TRACE(award);
        answer("message/getMailList",
               ok(R"([{"mail_id": 9, "mail_type": 1, "isValid": 1, "title": "奖励", "content": "c", "award": [)" + award + "]}]"));
        MailLayer* mail = open_inbox(0, 0, 0, 0);
        ASSERT_EQ(mail->mail_tab().row_count(), 1u);
        mail->mail_tab().move_items(1);
        step_frames(30, 1.0 / 60);
        engine::Widget* info = mail->mail_tab().detail(1);
        // The number of awards names the layout's folder, so three awards are looked up under
        // "3/".
        const std::string layout = std::to_string(amounts.size()) + "/";
        std::vector<testenv::ScreenBox> boxes;
        for (std::size_t j = 1; j <= amounts.size(); ++j) {
            // A lone award's text has no number in its name; with two or more they run from
            // text_num_1.
            const std::string name = amounts.size() == 1 ? "text_num" : "text_num_" + std::to_string(j);
            auto* text = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(info, "mail", layout + name));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->string(), "x" + std::to_string(amounts[j - 1]));
            // Shrinking is for long amounts only; below 1000 the label must keep its full scale.
            if (amounts[j - 1] < 1000) { EXPECT_EQ(text->label()->scale(), 1) << "a short amount keeps its size"; }
            boxes.push_back(testenv::ScreenBox::of(text));
            EXPECT_TRUE(boxes.back().inside(testenv::ScreenBox::of(info))) << j << " " << boxes.back();
        }
        // Neighbours are compared in pairs, after each box has been held against the panel's own.
        for (std::size_t j = 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[j - 1].overlaps(boxes[j])) << j;
        mail->close_self();
        step_frames(60, 1.0 / 60);
    }
}

TEST_F(MailLayerTest, OneMailOpenAtATimeAndTheRowsBehindSlide) {
    std::string list;
    for (int i = 1; i <= 6; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"mail_id": )" + std::to_string(i) +
                R"(, "mail_type": 2, "isValid": 0, "title": "公告", "content": "x", "award": []})";
    answer("message/getMailList", ok("[" + list + "]"));
    MailLayer* mail = open_inbox(0, 0, 0, 0);
    SystemMailTab& tab = mail->mail_tab();
    ASSERT_EQ(tab.row_count(), 6u);
    step_frames(70, 1.0 / 60);  // the list has grown its room below the rows
    // Resting places are noted before a mail is opened. Rows count from 1 and this list from 0, so
    // row i is at y[i - 1].
    std::vector<double> y;
    for (int i = 1; i <= 6; ++i) y.push_back(tab.row(i)->position().y);
    tab.move_items(2);
    step_frames(30, 1.0 / 60);
    // Opening mail 4 must also close mail 2. The 30 frames before and after let each slide finish
    // before the places are read.
    tab.move_items(4);
    step_frames(30, 1.0 / 60);
    EXPECT_FALSE(tab.detail(2)->visible());
    EXPECT_TRUE(tab.detail(4)->visible());
    // Rows 3 and 4 had moved for mail 2 and must be back where they began. Rows 5 and 6 are behind
    // the open mail and stand one kSlide away, not two.
    for (int i = 3; i <= 4; ++i) EXPECT_NEAR(tab.row(i)->position().y, y[i - 1], 1e-6) << i;
    for (int i = 5; i <= 6; ++i) EXPECT_NEAR(tab.row(i)->position().y, y[i - 1] - SystemMailTab::kSlide, 1e-6) << i;
}

// A give answered slowly, after its inbox has closed and a new, empty one has opened: the new one
// is not the one that asked (often at the same address), and nothing of its rows is touched.
TEST_F(MailLayerTest, ASlowAnswerOfAClosedInboxLeavesTheNextInboxAlone) {
    engine::Ptr<MailLayer> first(open_inbox(0, 0, 1, 0));
    hold("message/handleMsg");
    press(in_row(first.get(), kEnergy, 0, "button_agree"));
    first->close_self();
    step_frames(60, 1.0 / 60);
    ASSERT_FALSE(first->parent());
    // Dropped before the next inbox is made, so that its memory can be used again.
    first = nullptr;
    MailLayer* next = open_inbox(0, 0, 0, 0);
    ASSERT_EQ(held_sessions().size(), 1u);
    // A failure is the telling answer, because it puts a row back: applied to the new inbox it
    // would turn 0 sent into -1 and the mark from 0 into 1.
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_FAILURE, std::nullopt);
    settle();
    EXPECT_EQ(next->sendgiftnum(), 0);
    EXPECT_EQ(next->energy_mark_count(), 0);
}
}  // namespace
