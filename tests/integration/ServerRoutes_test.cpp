// The game server of our own, called through the game's protocol client over the loopback:
// every route a screen calls, what it answers, what it refuses, and the limits it holds.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sstream>

#include "core/RPC.h"
#include "server/FriendRoutes.h"
#include "server/GameServer.h"
#include "server/Operator.h"
#include "support/RpcCall.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// Exactly twelve hours before the next UTC midnight, which is what lets a test reach a new server
// day by adding 12 * 3600.
constexpr int64_t kNoon = 1798459200;  // 2026-12-28 12:00 UTC, a Monday

// The players a_ and b_ are friends and c_ is a stranger to both, so a test has a pair and an
// outsider at hand. Server time stands still at now_ unless a test moves it.
class ServerRoutesTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server::ServerConfig config;
        config.database = "sqlite:" + data_dir_ + "server.db";
        // The server asks now_ each time it calls this clock, so a test changes the day by adding
        // to now_ without a restart.
        config.clock = [this] { return now_.load(); };
        // With no offset the server day turns at midnight UTC, and the day arithmetic of the gift
        // tests rests on that.
        config.zone_offset = 0;
        config.threads = 4;
        config.log = [](const std::string&) {};
        server_ = std::make_unique<server::GameServer>(config);
        server_->start();
        // The endpoint is asked for after start(), and the client must point at it before the
        // logins below, which are real calls.
        rpc().set_endpoint(server_->endpoint());
        rpc().init();
        a_ = login("device-a");
        b_ = login("device-b");
        c_ = login("device-c");
        befriend(a_, b_);
    }
    void TearDown() override {
        // The client lets go of the endpoint first, then the server is destroyed, and the base
        // fixture cleans up last because the server's database file lies in its data directory.
        rpc().set_endpoint(std::nullopt);
        server_.reset();
        EngineTest::TearDown();
    }
    static RPC& rpc() { return RPC::get_instance(); }

    // One call through the client, waited for with a generous bound.
    testenv::RpcAnswer call(const std::string& route, const Value& params) {
        testenv::RpcAnswer a = testenv::rpc_call(route, params);
        // A refusal still reaches the callback. A call that never finishes is reported here with
        // its route, so the two are not confused.
        EXPECT_TRUE(a.called) << route;
        return a;
    }
    // For calls where only acceptance or refusal matters; the content is dropped.
    bool ok(const std::string& route, const Value& params) { return call(route, params).status == RPC::RPC_CALL_SUCCESS; }
    std::string login(const std::string& account, int type = 0) {
        // The parameters are account name, account type, avatar and player name. Account and type
        // together identify the player, so the same name under another type makes a new one.
        testenv::RpcAnswer a = call("TAMO/account/guestLogin", Value::list({account.c_str(), type, 3, "小糖"}));
        EXPECT_EQ(a.status, RPC::RPC_CALL_SUCCESS);
        // The guid is kept as text, the form in which the tests pass player ids back to the
        // routes.
        return a.content.get("guid").to_string();
    }
    // A friend request of one and its acceptance by the other.
    void befriend(const std::string& one, const std::string& other) {
        // The third value of newMsg is the message type: 1 is a friend request, 2 a gift of energy
        // and 3 a request for energy.
        ASSERT_TRUE(ok("TAMO/message/newMsg", Value::list({one.c_str(), other.c_str(), 1, 0})));
        // The receiver answers from their own inbox, and the closing 1 accepts where 0 would
        // decline. The first waiting request is taken, so other should have no older one open from
        // somebody else.
        ASSERT_TRUE(ok("TAMO/message/handleMsg", Value::list({other.c_str(), first_message(other, "1").c_str(), 1})));
    }
    // The id of the player's first waiting message of a type.
    std::string first_message(const std::string& player, const std::string& type) {
        // Messages are looked at in the order the server lists them. With none of the type the
        // result is empty text, which tests use to show that an inbox holds no such message.
        testenv::RpcAnswer list = call("TAMO/message/getMsgList", Value::list({player.c_str()}));
        for (const Value& m : list.content.as_table().sequence())
            if (m.get("type").to_string() == type) return m.get("id").to_string();
        return "";
    }
    // Runs an operator command straight on the running server's database and returns its exit
    // code. The tests below expect 0 for done, 1 for a refused command such as a duplicate code,
    // and 2 for an unknown setting.
    int operate(std::vector<std::string> args) {
        std::ostringstream out, err;
        return server::Operator(server_->database(), now_).run(args, out, err);
    }
    // The nil content of a refused call counts as length 0, the same as an empty list, so that
    // reading it does not fail.
    static std::size_t length(const Value& list) { return list.is_table() ? list.as_table().sequence().size() : 0; }

    // Atomic because the server's threads read it through the clock while the test thread moves
    // it.
    std::atomic<int64_t> now_{kNoon};
    std::unique_ptr<server::GameServer> server_;
    std::string a_, b_, c_;
};

// One call each, in order: what it answers, or that it is refused.
struct Case {
    // Shown as the trace of a failure, so each row names itself in the test output.
    const char* what;
    const char* route;
    // A function and not a ready value, because it runs just before its own call. A row can then
    // look up a message id that an earlier row brought into being.
    std::function<Value(const std::string& a, const std::string& b, const std::string& c)> params;
    bool succeeds;
    // Runs only after a success. Left null where the status says enough.
    std::function<void(const Value&)> check = nullptr;
};

TEST_F(ServerRoutesTest, EachCalledRouteAnswersWhatItsScreenReadsAndRefusesWhatItCannotCheck) {
    // The code and the mail must exist before the table runs, since the later rows redeem SWEET-1
    // and claim mail 1. The code allows five uses, so the refusal of a second try by the same
    // player is not for want of uses.
    ASSERT_EQ(operate({"codes", "add", "SWEET-1", "--type", "4", "--uses", "5"}), 0);
    ASSERT_EQ(operate({"mail", "send", "--title", "欢迎", "--content", "礼物", "--award", "item_01:5,item_103:1"}), 0);
    using S = std::string;
    // The rows form one story and share one database, so their order is part of the test. The
    // inbox row, for example, expects the name and picture that earlier rows stored, and the
    // rankings expect the results sent just above them. A row added or moved can change what later
    // rows see.
    const std::vector<Case> cases = {
        {"a known account logs in to the same guid", "TAMO/account/guestLogin",
         [](S, S, S) { return Value::list({"device-a", 0, 7, "别名"}); }, true,
         [&](const Value& r) {
             // The avatar 7 and the other name sent with this login do not make a new player;
             // account and type do match, so the guid is the old one.
             EXPECT_EQ(r.get("guid").to_string(), a_);
             // loginType is 1 for an account that already exists and 0 for one this login has just
             // created, as the next row shows.
             EXPECT_EQ(r.get("loginType").to_int(), 1);
         }},
        {"the same name of another account type is another account", "TAMO/account/guestLogin",
         [](S, S, S) { return Value::list({"device-a", 2, 7, "别名"}); }, true,
         [&](const Value& r) {
             EXPECT_NE(r.get("guid").to_string(), a_);
             EXPECT_EQ(r.get("loginType").to_int(), 0);
             EXPECT_GT(r.get("guid").to_number(), 0);
         }},
        {"a login without an account name", "TAMO/account/guestLogin", [](S, S, S) { return Value::list({"", 0, 1, "x"}); }, false},
        {"a login of an unknown account type", "TAMO/account/guestLogin", [](S, S, S) { return Value::list({"d", 3, 1, "x"}); }, false},
        {"a login with avatar 16", "TAMO/account/guestLogin", [](S, S, S) { return Value::list({"d", 0, 16, "x"}); }, false},
        {"a login with a name too long", "TAMO/account/guestLogin",
         [](S, S, S) { return Value::list({"d", 0, 1, std::string(200, 'n').c_str()}); }, false},
        {"the day's gift counters start at zero", "TAMO/account/charinfo", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) {
             EXPECT_EQ(r.get("sendgiftnum").to_int(), 0);
             EXPECT_EQ(r.get("gotgiftnum").to_int(), 0);
         }},
        {"an archive is stored", "TAMO/account/archive", [](S a, S, S) { return Value::list({a.c_str(), "1,2,3|dev"}); }, true},
        {"and loaded back as the whole result", "TAMO/account/loadArchive", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.to_string(), "1,2,3|dev"); }},
        {"an account without an archive loads empty text", "TAMO/account/loadArchive",
         [](S, S, S c) { return Value::list({c.c_str()}); }, true, [](const Value& r) { EXPECT_EQ(r.to_string(), ""); }},
        {"an oversized archive", "TAMO/account/archive",
         [](S a, S, S) { return Value::list({a.c_str(), std::string(70000, '1').c_str()}); }, false},
        {"a new name and avatar", "TAMO/account/modifyName", [](S a, S, S) { return Value::list({a.c_str(), "甜甜", 0}); }, true},
        {"a name with avatar -1", "TAMO/account/modifyName", [](S a, S, S) { return Value::list({a.c_str(), "甜甜", -1}); }, false},
        {"no picture stored yet", "TAMO/user/getUserData", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("headUrl").to_string(), ""); }},
        {"a picture address is stored", "TAMO/user/updateHeadUrl",
         [](S a, S, S) { return Value::list({a.c_str(), "http://pics.example/a.png"}); }, true},
        {"and read back", "TAMO/user/getUserData", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("headUrl").to_string(), "http://pics.example/a.png"); }},
        {"the friend list holds the player and the friend, with their records", "TAMO/friend/getFriendlist",
         [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             // The player's own record is in the list, so one friend makes two entries. A failed
             // ASSERT leaves only this lambda, and the rows after it still run.
             ASSERT_EQ(length(r), 2u);
             std::set<std::string> guids;
             for (const Value& f : r.as_table().sequence()) {
                 // Gathered in a set because neither player has played a level yet, and this row
                 // does not care which of the two comes first.
                 guids.insert(f.get("guid").to_string());
                 EXPECT_TRUE(f.get("name").is_string());
                 EXPECT_TRUE(f.get("sex").is_string());
                 EXPECT_TRUE(f.get("maxChapter").is_numeric());
                 EXPECT_TRUE(f.get("totalStar").is_numeric());
                 // The clock has not moved since the logins in SetUp, so both records carry the
                 // same time.
                 EXPECT_EQ(f.get("logintime").to_number(), kNoon);
                 EXPECT_FALSE(f.get("isRequestGift").truthy());
                 EXPECT_FALSE(f.get("isSendGift").truthy());
             }
             EXPECT_EQ(guids, (std::set<std::string>{a_, b_}));
         }},
        {"an energy gift to a friend counts the day's gifts", "TAMO/message/newMsg",
         [](S a, S b, S) { return Value::list({a.c_str(), b.c_str(), 2, 0}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("sendgiftnum").to_int(), 1); }},
        {"a second gift to the same friend the same day", "TAMO/message/newMsg",
         [](S a, S b, S) { return Value::list({a.c_str(), b.c_str(), 2, 0}); }, false},
        {"an energy request of a friend", "TAMO/message/newMsg",
         [](S a, S b, S) { return Value::list({a.c_str(), b.c_str(), 3, 0}); }, true},
        {"the friend list marks the gift and the request of today", "TAMO/friend/getFriendlist",
         [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             for (const Value& f : r.as_table().sequence()) {
                 // Both marks belong to what a_ sent to b_ today in the rows above. The player's
                 // own record must stay unmarked.
                 bool friend_b = f.get("guid").to_string() == b_;
                 EXPECT_EQ(f.get("isRequestGift").truthy(), friend_b);
                 EXPECT_EQ(f.get("isSendGift").truthy(), friend_b);
             }
         }},
        {"energy to a player who is not a friend", "TAMO/message/newMsg",
         [](S a, S, S c) { return Value::list({a.c_str(), c.c_str(), 2, 0}); }, false},
        {"a message of type 4", "TAMO/message/newMsg", [](S a, S b, S) { return Value::list({a.c_str(), b.c_str(), 4, 0}); }, false},
        {"a friend request to oneself", "TAMO/message/newMsg", [](S a, S, S) { return Value::list({a.c_str(), a.c_str(), 1, 0}); }, false},
        {"a friend request to a friend", "TAMO/message/newMsg", [](S a, S b, S) { return Value::list({a.c_str(), b.c_str(), 1, 0}); }, false},
        {"the friend's inbox lists the gift and the request with their sender", "TAMO/message/getMsgList",
         [](S, S b, S) { return Value::list({b.c_str()}); }, true,
         [&](const Value& r) {
             // Two and not three: the friend request from SetUp was accepted and left the inbox
             // then.
             ASSERT_EQ(length(r), 2u);
             std::set<std::string> types;
             for (const Value& m : r.as_table().sequence()) {
                 types.insert(m.get("type").to_string());
                 EXPECT_TRUE(m.get("id").is_string());
                 EXPECT_EQ(m.path({"senderinfo", "guid"}).to_string(), a_);
                 // The sender's name, avatar and picture are the ones that the modifyName and
                 // updateHeadUrl rows stored, not the 小糖 and 3 of the first login. The avatar
                 // number comes back as text under sex.
                 EXPECT_EQ(m.path({"senderinfo", "name"}).to_string(), "甜甜");
                 EXPECT_EQ(m.path({"senderinfo", "sex"}).to_string(), "0");
                 EXPECT_EQ(m.path({"senderinfo", "headUrl"}).to_string(), "http://pics.example/a.png");
             }
             EXPECT_EQ(types, (std::set<std::string>{"2", "3"}));
         }},
        {"a message that is not the player's", "TAMO/message/handleMsg",
         [&](S, S, S c) { return Value::list({c.c_str(), first_message(b_, "2").c_str(), 1}); }, false},
        {"taking a gift counts the day's taken gifts", "TAMO/message/handleMsg",
         [&](S, S b, S) { return Value::list({b.c_str(), first_message(b, "2").c_str(), 1}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("gotgiftnum").to_int(), 1); }},
        {"granting a request gives energy, counted as sent", "TAMO/message/handleMsg",
         [&](S, S b, S) { return Value::list({b.c_str(), first_message(b, "3").c_str(), 1}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("sendgiftnum").to_int(), 1); }},
        {"the granted energy waits in the asker's inbox", "TAMO/message/getMsgList",
         [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             // Granting b_'s waiting request of type 3 has put a new message of type 2 into the
             // inbox of a_, who asked. The giver is now the sender.
             ASSERT_EQ(length(r), 1u);
             EXPECT_EQ(r.get(1).get("type").to_string(), "2");
             EXPECT_EQ(r.get(1).path({"senderinfo", "guid"}).to_string(), b_);
         }},
        {"a handled message is gone", "TAMO/message/getMsgList", [](S, S b, S) { return Value::list({b.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(length(r), 0u); }},
        {"the counters show today's gifts", "TAMO/account/charinfo", [](S, S b, S) { return Value::list({b.c_str()}); }, true,
         [](const Value& r) {
             // The two counts have different sources: the one sent is the granted request, and the
             // one taken is the gift that a_ sent.
             EXPECT_EQ(r.get("sendgiftnum").to_int(), 1);
             EXPECT_EQ(r.get("gotgiftnum").to_int(), 1);
         }},
        {"a message id that does not exist", "TAMO/message/handleMsg", [](S a, S, S) { return Value::list({a.c_str(), "999", 1}); }, false},
        {"the server time", "TAMO/message/getTimestamp", [](S, S, S) { return Value::table(); }, true,
         [](const Value& r) { EXPECT_EQ(r.to_number(), kNoon); }},
        {"the mail to all players with its awards", "TAMO/message/getMailList", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) {
             ASSERT_EQ(length(r), 1u);
             const Value m = r.get(1);
             // Type 1 is a mail with a reward. A mail sent with --notice has type 2, as a later
             // test shows.
             EXPECT_EQ(m.get("mail_type").to_int(), 1);
             EXPECT_EQ(m.get("title").to_string(), "欢迎");
             EXPECT_EQ(m.get("content").to_string(), "礼物");
             // isValid tells whether this player can still claim the reward. It turns to 0 for a_
             // after the claim below, while b_ can still claim the same mail.
             EXPECT_EQ(m.get("isValid").to_int(), 1);
             // The operator's text item_01:5,item_103:1 has become a list counted from 1, with the
             // number after each colon as item_num.
             EXPECT_EQ(m.path({"award", 1, "item_id"}).to_string(), "item_01");
             EXPECT_EQ(m.path({"award", 1, "item_num"}).to_int(), 5);
             EXPECT_EQ(m.path({"award", 2, "item_id"}).to_string(), "item_103");
             // The claims below name this mail as 1, which holds because it is the first mail of
             // this database.
             EXPECT_GT(m.get("mail_id").to_number(), 0);
         }},
        {"claiming the reward mail", "TAMO/message/readMail", [](S a, S, S) { return Value::list({a.c_str(), 1}); }, true},
        {"claiming it again", "TAMO/message/readMail", [](S a, S, S) { return Value::list({a.c_str(), 1}); }, false},
        {"the claimed mail is no longer valid", "TAMO/message/getMailList", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.path({1, "isValid"}).to_int(), 0); }},
        {"another player still claims it", "TAMO/message/readMail", [](S, S b, S) { return Value::list({b.c_str(), 1}); }, true},
        {"a mail that does not exist", "TAMO/message/readMail", [](S a, S, S) { return Value::list({a.c_str(), 77}); }, false},
        {"a level result", "TAMO/chapter/updateChapter", [](S a, S, S) { return Value::list({a.c_str(), 3, 2, 1500}); }, true},
        {"a worse result keeps the best", "TAMO/chapter/updateChapter", [](S a, S, S) { return Value::list({a.c_str(), 3, 1, 900}); }, true},
        {"the friend's result", "TAMO/chapter/updateChapter", [](S, S b, S) { return Value::list({b.c_str(), 3, 3, 2500}); }, true},
        {"a stranger's result", "TAMO/chapter/updateChapter", [](S, S, S c) { return Value::list({c.c_str(), 3, 3, 9000}); }, true},
        {"an unplayed level's stored record", "TAMO/chapter/updateChapter",
         [](S a, S, S) { return Value::list({a.c_str(), 4, 0, 0}); }, true},
        {"is no row of its rankings", "TAMO/chapterMgr/getRanklist", [](S, S, S) { return Value::list({4}); }, true,
         [](const Value& r) { EXPECT_EQ(length(r), 0u); }},
        {"four stars", "TAMO/chapter/updateChapter", [](S a, S, S) { return Value::list({a.c_str(), 3, 4, 10}); }, false},
        {"a negative score", "TAMO/chapter/updateChapter", [](S a, S, S) { return Value::list({a.c_str(), 3, 1, -1}); }, false},
        {"level zero", "TAMO/chapter/updateChapter", [](S a, S, S) { return Value::list({a.c_str(), 0, 1, 1}); }, false},
        {"the friends' ranking of a level, best first", "TAMO/chapter/getfriendRanklist",
         [](S a, S, S) { return Value::list({a.c_str(), 3}); }, true,
         [&](const Value& r) {
             // The stranger c_ has 9000 on this level but is left out, since this ranking covers
             // the player and friends.
             ASSERT_EQ(length(r), 2u);
             EXPECT_EQ(r.path({1, "guid"}).to_string(), b_);
             EXPECT_EQ(r.path({1, "score"}).to_int(), 2500);
             EXPECT_EQ(r.path({2, "guid"}).to_string(), a_);
             // The later result of 900 did not replace 1500, so the stored score is the best one
             // and not the last.
             EXPECT_EQ(r.path({2, "score"}).to_int(), 1500);
             EXPECT_TRUE(r.path({2, "name"}).is_string());
             EXPECT_TRUE(r.path({2, "sex"}).is_string());
             EXPECT_TRUE(r.path({2, "headUrl"}).is_string());
         }},
        {"the world ranking of a level", "TAMO/chapterMgr/getRanklist", [](S, S, S) { return Value::list({3}); }, true,
         [&](const Value& r) {
             // The world ranking takes in the stranger as well, who leads it with 9000.
             ASSERT_EQ(length(r), 3u);
             EXPECT_EQ(r.path({1, "guid"}).to_string(), c_);
             EXPECT_EQ(r.path({1, "score"}).to_int(), 9000);
         }},
        {"the level passed shows in the friend record", "TAMO/friend/getFriendlist", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             EXPECT_EQ(r.path({1, "guid"}).to_string(), b_);  // three stars rank above two
             // Results move this forward: 3 is the level that b_ has just passed.
             EXPECT_EQ(r.path({1, "maxChapter"}).to_int(), 3);
             EXPECT_EQ(r.path({1, "totalStar"}).to_int(), 3);
             // Level 3 gives two stars and the unplayed level 4 gives none, so the total is 2. The
             // refused result with four stars has added nothing.
             EXPECT_EQ(r.path({2, "totalStar"}).to_int(), 2);
         }},
        {"shells of a weekly run", "TAMO/seaVenture/doVenture", [](S a, S, S) { return Value::list({a.c_str(), 12}); }, true},
        {"and of a second run the same week", "TAMO/seaVenture/doVenture", [](S a, S, S) { return Value::list({a.c_str(), 5}); }, true},
        {"a stranger's run", "TAMO/seaVenture/doVenture", [](S, S, S c) { return Value::list({c.c_str(), 30}); }, true},
        {"negative shells", "TAMO/seaVenture/doVenture", [](S a, S, S) { return Value::list({a.c_str(), -3}); }, false},
        {"the week's world ranking, numbered", "TAMO/seaVentureMgr/showRanklist", [](S, S, S) { return Value::table(); }, true,
         [&](const Value& r) {
             // b_ has made no run this week and so has no row, which leaves a_ and c_.
             ASSERT_EQ(length(r), 2u);
             EXPECT_EQ(r.path({1, "rank"}).to_int(), 1);
             EXPECT_EQ(r.path({1, "guid"}).to_string(), c_);
             EXPECT_EQ(r.path({2, "rank"}).to_int(), 2);
             // Runs of one week add up: 12 and 5 make 17. Had the refused -3 been counted, this
             // would be 14.
             EXPECT_EQ(r.path({2, "score"}).to_int(), 17);
         }},
        {"the week's friends' ranking", "TAMO/seaVenture/getfriendRanklist", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             ASSERT_EQ(length(r), 1u);
             EXPECT_EQ(r.path({1, "guid"}).to_string(), a_);
             // Ranks are numbered within the list that is asked for: a_ is second in the world but
             // first among friends, where c_ does not appear.
             EXPECT_EQ(r.path({1, "rank"}).to_int(), 1);
             EXPECT_EQ(r.path({1, "score"}).to_int(), 17);
         }},
        {"recommendations leave out the player and the friends", "TAMO/friend/recommendFriends",
         [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [&](const Value& r) {
             for (const Value& p : r.as_table().sequence()) {
                 EXPECT_NE(p.get("guid").to_string(), a_);
                 EXPECT_NE(p.get("guid").to_string(), b_);
                 EXPECT_TRUE(p.get("maxChapter").is_numeric());
             }
             // The loop above would pass on an empty list, so at least one suggestion is required.
             // Two players qualify: c_ and the account that device-a opened under type 2.
             EXPECT_GE(length(r), 1u);
         }},
        {"a search finds a stranger", "TAMO/friend/searchFriendById", [](S a, S, S c) { return Value::list({a.c_str(), c.c_str()}); }, true,
         [&](const Value& r) {
             EXPECT_EQ(r.get("guid").to_string(), c_);
             // The mark is the text 0 or 1, unlike the plain numbers beside it.
             EXPECT_EQ(r.get("bIsfriend").to_string(), "0");
             EXPECT_EQ(r.get("maxChapter").to_int(), 3);
         }},
        {"a search finds a friend", "TAMO/friend/searchFriendById", [](S a, S b, S) { return Value::list({a.c_str(), b.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("bIsfriend").to_string(), "1"); }},
        {"a search for an id as typed that is not a number", "TAMO/friend/searchFriendById",
         [](S a, S, S) { return Value::list({a.c_str(), "12ab"}); }, false},
        {"a search for an id nobody has", "TAMO/friend/searchFriendById", [](S a, S, S) { return Value::list({a.c_str(), "424242"}); }, false},
        {"nobody has invited the player yet", "TAMO/friend/getPersonalInviteState", [](S, S, S c) { return Value::list({c.c_str()}); }, true,
         [](const Value& r) {
             // This must run before c_ names an inviter below. Naming then changes both sides:
             // is_invited for c_, who was invited, and invite_count for a_, who invited.
             EXPECT_EQ(r.get("is_invited").to_int(), 0);
             EXPECT_EQ(r.get("invite_count").to_int(), 0);
         }},
        {"naming an inviter", "TAMO/friend/send_invite_msg", [](S a, S, S c) { return Value::list({c.c_str(), a.c_str()}); }, true},
        {"naming an inviter twice", "TAMO/friend/send_invite_msg", [](S, S b, S c) { return Value::list({c.c_str(), b.c_str()}); }, false},
        {"naming oneself", "TAMO/friend/send_invite_msg", [](S, S b, S) { return Value::list({b.c_str(), b.c_str()}); }, false},
        {"naming an empty field", "TAMO/friend/send_invite_msg", [](S, S b, S) { return Value::list({b.c_str(), ""}); }, false},
        {"the invited player's state", "TAMO/friend/getPersonalInviteState", [](S, S, S c) { return Value::list({c.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("is_invited").to_int(), 1); }},
        {"the inviter's count", "TAMO/friend/getPersonalInviteState", [](S a, S, S) { return Value::list({a.c_str()}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("invite_count").to_int(), 1); }},
        {"a gift code gives its type", "TAMO/code/redeem_2", [](S a, S, S) { return Value::list({a.c_str(), "SWEET-1"}); }, true,
         [](const Value& r) { EXPECT_EQ(r.get("type").to_int(), 4); }},
        {"the same code a second time", "TAMO/code/redeem_2", [](S a, S, S) { return Value::list({a.c_str(), "SWEET-1"}); }, false},
        {"a code that does not exist", "TAMO/code/redeem_2", [](S a, S, S) { return Value::list({a.c_str(), "SOUR"}); }, false},
        {"gift entries are shown by default", "TAMO/channel/gift_visible", [](S, S, S) { return Value::list({1}); }, true,
         [](const Value& r) { EXPECT_EQ(r.to_string(), "1"); }},
        {"an order gives a bill number", "TAMO/sns/createOrder",
         [](S a, S, S) { return Value::list({a.c_str(), "pay_6", 6, 60, 1, "sig", 0}); }, true,
         [](const Value& r) { EXPECT_EQ(r.to_string().size(), 16u); }},
        {"an order with a negative price", "TAMO/sns/createOrder",
         [](S a, S, S) { return Value::list({a.c_str(), "pay_6", -6, -60, 1, "sig", 0}); }, false},
        {"a share is counted", "TAMO/share/statsShareCount", [](S a, S, S) { return Value::list({a.c_str()}); }, true},
        {"unfriending a friend", "TAMO/friend/unfriend", [](S a, S b, S) { return Value::list({a.c_str(), b.c_str()}); }, true},
        {"unfriending who is no friend", "TAMO/friend/unfriend", [](S a, S b, S) { return Value::list({a.c_str(), b.c_str()}); }, false},
        {"the list after unfriending holds the player alone", "TAMO/friend/getFriendlist",
         [](S a, S, S) { return Value::list({a.c_str()}); }, true, [](const Value& r) { EXPECT_EQ(length(r), 1u); }},
    };
    // All rows run even when one fails, because the EXPECT macros do not leave the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::RpcAnswer a = call(c.route, c.params(a_, b_, c_));
        EXPECT_EQ(a.status, c.succeeds ? RPC::RPC_CALL_SUCCESS : RPC::RPC_CALL_FAILURE);
        // The actual status decides here, not the expected one. A row that is refused against
        // expectation reports the wrong status without a trail of further failures from reading
        // nil content.
        if (a.status == RPC::RPC_CALL_SUCCESS && c.check) c.check(a.content);
    }
}

TEST_F(ServerRoutesTest, AnUnknownPlayerIdIsRefusedByEveryRouteThatNamesOne) {
    // No player has the id 424242. Routes that name two players, newMsg and send_invite_msg,
    // appear twice so that the unknown id is tried on either side. The last two rows send an id
    // that is not a number and no parameters at all.
    const std::vector<std::pair<const char*, Value>> routes = {
        {"TAMO/account/charinfo", Value::list({"424242"})},
        {"TAMO/account/archive", Value::list({"424242", "1,2"})},
        {"TAMO/account/loadArchive", Value::list({"424242"})},
        {"TAMO/account/modifyName", Value::list({"424242", "x", 1})},
        {"TAMO/message/newMsg", Value::list({"424242", a_.c_str(), 1, 0})},
        {"TAMO/message/newMsg", Value::list({a_.c_str(), "424242", 1, 0})},
        {"TAMO/message/getMsgList", Value::list({"424242"})},
        {"TAMO/message/handleMsg", Value::list({"424242", "1", 1})},
        {"TAMO/message/getMailList", Value::list({"424242"})},
        {"TAMO/message/readMail", Value::list({"424242", 1})},
        {"TAMO/friend/unfriend", Value::list({"424242", a_.c_str()})},
        {"TAMO/friend/recommendFriends", Value::list({"424242"})},
        {"TAMO/friend/searchFriendById", Value::list({"424242", a_.c_str()})},
        {"TAMO/friend/getFriendlist", Value::list({"424242"})},
        {"TAMO/friend/send_invite_msg", Value::list({"424242", a_.c_str()})},
        {"TAMO/friend/send_invite_msg", Value::list({a_.c_str(), "424242"})},
        {"TAMO/friend/getPersonalInviteState", Value::list({"424242"})},
        {"TAMO/chapter/updateChapter", Value::list({"424242", 1, 1, 1})},
        {"TAMO/chapter/getfriendRanklist", Value::list({"424242", 1})},
        {"TAMO/seaVenture/doVenture", Value::list({"424242", 1})},
        {"TAMO/seaVenture/getfriendRanklist", Value::list({"424242"})},
        {"TAMO/sns/createOrder", Value::list({"424242", "pay_6", 6, 60, 1, "sig", 0})},
        {"TAMO/code/redeem_2", Value::list({"424242", "X"})},
        {"TAMO/user/getUserData", Value::list({"424242"})},
        {"TAMO/user/updateHeadUrl", Value::list({"424242", "http://x"})},
        {"TAMO/share/statsShareCount", Value::list({"424242"})},
        {"TAMO/account/charinfo", Value::list({"../../etc"})},
        {"TAMO/account/charinfo", Value::table()},
    };
    for (const auto& [route, params] : routes) {
        SCOPED_TRACE(route);
        EXPECT_EQ(call(route, params).status, RPC::RPC_CALL_FAILURE);
    }
}

TEST_F(ServerRoutesTest, MethodsWithoutACallerAnswerAFailure) {
    // Walks the client's own table of routes, so each method tried here is one that the client can
    // really send.
    for (const auto& [module, methods] : RPC::modules())
        for (const auto& [method, id] : methods) {
            std::string route = "TAMO/" + module + "/" + method;
            // Names are compared whole, so redeem is on the list while redeem_2, which the tests
            // above use, is not. getRanklist is bound to seaVentureMgr because the method of the
            // same name in chapterMgr is served.
            bool uncalled = method == "createRewardMail" || method == "createNotifyMail" || method == "loadRanklist" ||
                            (module == "seaVentureMgr" && (method == "getRanklist" || method == "ranklistSort")) ||
                            method == "refreshOrder" || method == "redeem" || method == "updateDiamond" ||
                            method == "updateCoin" || method == "updateMdata";
            if (!uncalled) continue;
            // Going through call() also demands that an answer arrives, so a route that stays
            // silent fails as well.
            EXPECT_EQ(call(route, Value::list({a_.c_str()})).status, RPC::RPC_CALL_FAILURE) << route;
        }
}

TEST_F(ServerRoutesTest, TheTwentyFirstEnergyGiftOfAServerDayIsRefusedAndTheNextDayCountsAfresh) {
    std::vector<std::string> friends;
    // A friend can be given energy once a day, so reaching a limit of twenty gifts takes as many
    // different friends, and the twenty-first needs one more.
    for (int i = 0; i < 21; ++i) {
        friends.push_back(login("friend-" + std::to_string(i)));
        befriend(a_, friends.back());
    }
    for (int i = 0; i < 20; ++i) {
        testenv::RpcAnswer a = call("TAMO/message/newMsg", Value::list({a_.c_str(), friends[i].c_str(), 2, 0}));
        ASSERT_EQ(a.status, RPC::RPC_CALL_SUCCESS) << i;
        // The answer counts the gift just sent, so the first one reports 1 and the last of this
        // loop 20.
        EXPECT_EQ(a.content.get("sendgiftnum").to_int(), i + 1);
    }
    // friends[20] has had nothing from a_ today, so it is the day's total that refuses this gift
    // and not the rule of one gift per friend.
    EXPECT_FALSE(ok("TAMO/message/newMsg", Value::list({a_.c_str(), friends[20].c_str(), 2, 0})));
    // Granting a request is a gift too.
    ASSERT_TRUE(ok("TAMO/message/newMsg", Value::list({friends[20].c_str(), a_.c_str(), 3, 0})));
    // The request itself was accepted, since asking costs the asker's side and not a_'s count.
    // Granting it would be gift 21.
    EXPECT_FALSE(ok("TAMO/message/handleMsg", Value::list({a_.c_str(), first_message(a_, "3").c_str(), 1})));
    EXPECT_NE(first_message(a_, "3"), "") << "a refused grant leaves the request waiting";
    // Still 20: neither the refused gift nor the refused grant was counted.
    EXPECT_EQ(call("TAMO/account/charinfo", Value::list({a_.c_str()})).content.get("sendgiftnum").to_int(), 20);
    now_ += 12 * 3600;  // midnight passes: a new server day
    // The count reads 0 as soon as the clock is past midnight, before anything has been sent on
    // the new day.
    EXPECT_EQ(call("TAMO/account/charinfo", Value::list({a_.c_str()})).content.get("sendgiftnum").to_int(), 0);
    // The request left over from yesterday can be granted now and becomes the first gift of the
    // new day.
    testenv::RpcAnswer next = call("TAMO/message/handleMsg", Value::list({a_.c_str(), first_message(a_, "3").c_str(), 1}));
    ASSERT_EQ(next.status, RPC::RPC_CALL_SUCCESS);
    EXPECT_EQ(next.content.get("sendgiftnum").to_int(), 1);
    EXPECT_TRUE(ok("TAMO/message/newMsg", Value::list({a_.c_str(), friends[0].c_str(), 2, 0})))
        << "yesterday's gift to a friend does not block today's";
}

TEST_F(ServerRoutesTest, TheEleventhGiftTakenOfAServerDayIsRefusedAndStaysInTheInbox) {
    // Eleven givers send one gift each, so no giver comes near the limits on sending, and a_'s
    // limit on taking is the one that is tested.
    for (int i = 0; i < 11; ++i) {
        std::string giver = login("giver-" + std::to_string(i));
        befriend(giver, a_);
        ASSERT_TRUE(ok("TAMO/message/newMsg", Value::list({giver.c_str(), a_.c_str(), 2, 0})));
    }
    for (int i = 0; i < 10; ++i) {
        // A taken gift leaves the inbox, so the lookup finds the next one on each turn.
        testenv::RpcAnswer a = call("TAMO/message/handleMsg", Value::list({a_.c_str(), first_message(a_, "2").c_str(), 1}));
        ASSERT_EQ(a.status, RPC::RPC_CALL_SUCCESS) << i;
        EXPECT_EQ(a.content.get("gotgiftnum").to_int(), i + 1);
    }
    std::string last = first_message(a_, "2");
    // Ten gifts have been taken today, so this one is refused. The next line finds the same id
    // still waiting, which means that the refusal has not used the gift up.
    EXPECT_FALSE(ok("TAMO/message/handleMsg", Value::list({a_.c_str(), last.c_str(), 1})));
    EXPECT_EQ(first_message(a_, "2"), last);
    now_ += 24 * 3600;
    // The same message is good a day later: the limit belongs to the day and the gift does not
    // lapse with it.
    EXPECT_TRUE(ok("TAMO/message/handleMsg", Value::list({a_.c_str(), last.c_str(), 1})));
    EXPECT_EQ(first_message(a_, "2"), "");
}

// A full friend list is listed whole, the own record with it, and takes no further friend,
// whichever side of the request is full.
TEST_F(ServerRoutesTest, AFullFriendListIsListedWholeAndTakesNoFurtherFriend) {
    // a_ has b_; the others rank above a_, so a list cut short loses a_'s own record first.
    server_->database().transaction([&](server::Connection& db) {
        // Starts at 1 because b_ already takes one place. The loop adds kMaxFriends - 1 players,
        // which makes the list exactly full.
        for (int i = 1; i < server::FriendRoutes::kMaxFriends; ++i) {
            // Written straight into the database, which spares a login, a request and an
            // acceptance over the network for each friend.
            auto id = db.query("INSERT INTO players (account, account_type, name, sex, created, login_time, max_chapter)"
                               " VALUES ($1, 0, 'f', 0, 0, 0, 1) RETURNING id",
                               {"full-" + std::to_string(i)})
                          .at(0)
                          .integer(0);
            // A friendship is two rows, one in each direction, so both must be inserted for either
            // player's list to show the other.
            db.query("INSERT INTO friends (player, friend) VALUES ($1, $2), ($2, $1)", {std::stoll(a_), id});
        }
    });
    Value list = call("TAMO/friend/getFriendlist", Value::list({a_.c_str()})).content;
    // One more than the limit, because the player's own record is listed too and does not count as
    // a friend.
    ASSERT_EQ(length(list), std::size_t(server::FriendRoutes::kMaxFriends) + 1);
    bool own = false;
    for (const Value& f : list.as_table().sequence()) own = own || f.get("guid").to_string() == a_;
    EXPECT_TRUE(own);
    // First c_ asks and the full a_ accepts, then the full a_ asks and c_ accepts. Sending the
    // request succeeds both times; it is the acceptance that is refused.
    for (bool full_accepts : {true, false}) {
        const std::string& from = full_accepts ? c_ : a_;
        const std::string& to = full_accepts ? a_ : c_;
        ASSERT_TRUE(ok("TAMO/message/newMsg", Value::list({from.c_str(), to.c_str(), 1, 0}))) << full_accepts;
        std::string request = first_message(to, "1");
        EXPECT_FALSE(ok("TAMO/message/handleMsg", Value::list({to.c_str(), request.c_str(), 1}))) << full_accepts;
        EXPECT_EQ(first_message(to, "1"), request) << "a refused acceptance leaves the request waiting";
        // c_ still lists nobody but themselves, so the refused acceptance has not left a
        // friendship recorded on one side.
        EXPECT_EQ(length(call("TAMO/friend/getFriendlist", Value::list({c_.c_str()})).content), 1u) << full_accepts;
        // Declining works with a full list and clears the request, so the second turn starts with
        // no open request between the two.
        EXPECT_TRUE(ok("TAMO/message/handleMsg", Value::list({to.c_str(), request.c_str(), 0}))) << full_accepts;
    }
    EXPECT_EQ(length(call("TAMO/friend/getFriendlist", Value::list({a_.c_str()})).content),
              std::size_t(server::FriendRoutes::kMaxFriends) + 1);
}

TEST_F(ServerRoutesTest, AGiftCodeOfTwoUsesServesTwoAccountsOnceEachAndARevokedCodeNone) {
    ASSERT_EQ(operate({"codes", "add", "PAIR", "--type", "2", "--uses", "2"}), 0);
    EXPECT_TRUE(ok("TAMO/code/redeem_2", Value::list({a_.c_str(), "PAIR"})));
    // This refusal must not cost a use. If it did, both uses would be gone and b_ would be turned
    // away on the next line.
    EXPECT_FALSE(ok("TAMO/code/redeem_2", Value::list({a_.c_str(), "PAIR"})));
    EXPECT_TRUE(ok("TAMO/code/redeem_2", Value::list({b_.c_str(), "PAIR"})));
    EXPECT_FALSE(ok("TAMO/code/redeem_2", Value::list({c_.c_str(), "PAIR"}))) << "a third use of two";
    // A code with 0 uses is still redeemed by a_ below, so 0 does not mean that it is used up from
    // the start.
    ASSERT_EQ(operate({"codes", "add", "GONE", "--type", "1", "--uses", "0"}), 0);
    EXPECT_TRUE(ok("TAMO/code/redeem_2", Value::list({a_.c_str(), "GONE"})));
    ASSERT_EQ(operate({"codes", "revoke", "GONE"}), 0);
    // b_ has never redeemed this code, so the rule of once per account is not what refuses it
    // here.
    EXPECT_FALSE(ok("TAMO/code/redeem_2", Value::list({b_.c_str(), "GONE"})));
    // Neither another type nor the fact that its uses are spent lets the name be added again.
    EXPECT_EQ(operate({"codes", "add", "PAIR", "--type", "3"}), 1) << "a code exists once";
}

TEST_F(ServerRoutesTest, AMailToOnePlayerReachesOnlyThemAndARevokedMailIsGone) {
    // With --to the mail goes to one player; the mail of the earlier test, sent without it,
    // reached everybody.
    ASSERT_EQ(operate({"mail", "send", "--to", b_, "--title", "通知", "--content", "维护", "--notice"}), 0);
    EXPECT_EQ(length(call("TAMO/message/getMailList", Value::list({a_.c_str()})).content), 0u);
    testenv::RpcAnswer list = call("TAMO/message/getMailList", Value::list({b_.c_str()}));
    ASSERT_EQ(length(list.content), 1u);
    EXPECT_EQ(list.content.path({1, "mail_type"}).to_int(), 2);
    // Taken from the list and passed on as text. readMail accepts it in this form as well as the
    // plain number used in the table of cases.
    std::string id = list.content.path({1, "mail_id"}).to_string();
    EXPECT_TRUE(ok("TAMO/message/readMail", Value::list({b_.c_str(), id.c_str()})));
    EXPECT_TRUE(ok("TAMO/message/readMail", Value::list({b_.c_str(), id.c_str()}))) << "a notice may be opened again";
    // a_ was not sent this mail, so knowing its id is not enough to open it.
    EXPECT_FALSE(ok("TAMO/message/readMail", Value::list({a_.c_str(), id.c_str()})));
    ASSERT_EQ(operate({"mail", "revoke", id}), 0);
    EXPECT_EQ(length(call("TAMO/message/getMailList", Value::list({b_.c_str()})).content), 0u);
    // The receiver is looked up when the mail is sent, and one who does not exist makes the
    // command fail with 1.
    EXPECT_EQ(operate({"mail", "send", "--to", "424242", "--title", "t", "--content", "c", "--notice"}), 1);
}

TEST_F(ServerRoutesTest, TheOperatorsSwitchHidesGiftEntries) {
    // The running server answers with the new value on the next call. Without this setting the
    // answer is 1, as the table of cases shows.
    ASSERT_EQ(operate({"setting", "set", "gift_visible", "0"}), 0);
    EXPECT_EQ(call("TAMO/channel/gift_visible", Value::list({1})).content.to_string(), "0");
    // An unknown name gives 2, apart from the 1 of a command that was understood but refused.
    EXPECT_EQ(operate({"setting", "set", "no_such", "1"}), 2);
}

TEST_F(ServerRoutesTest, EachOrderHasItsOwnBillNumberAndTheSandboxPaymentSettlesItOnce) {
    std::string first = call("TAMO/sns/createOrder", Value::list({a_.c_str(), "pay_6", 6, 60, 1, "sig", 0})).content.to_string();
    std::string second = call("TAMO/sns/createOrder", Value::list({a_.c_str(), "pay_30", 30, 300, 1, "sig", 0})).content.to_string();
    EXPECT_NE(first, second);
    // Payment is driven on the service object directly, not through a client route, and returns
    // the JSON answer with errCode and result.
    server::GameService& s = server_->service();
    EXPECT_EQ(s.pay(first)["result"]["state"], "paid");
    EXPECT_NE(s.pay(first)["errCode"], 0) << "an order is paid once";
    // Set after the first order was paid, so it decides the second one only.
    ASSERT_EQ(operate({"setting", "set", "payment_outcome", "cancel"}), 0);
    nlohmann::json cancelled = s.pay(second);
    // A cancelled payment is a failure by its errCode and still carries a result with the state,
    // so both are compared.
    EXPECT_NE(cancelled["errCode"], 0);
    EXPECT_EQ(cancelled["result"]["state"], "cancelled");
    EXPECT_NE(s.pay("0000")["errCode"], 0);
    std::ostringstream out, err;
    // Built here and not through operate(), which throws the printed text away.
    server::Operator(server_->database(), now_).run({"orders", "list"}, out, err);
    // A listed order reads as bill number, player, charge code, price and state, so the first one
    // ends in pay_6 price 6 paid.
    EXPECT_NE(out.str().find(first + " player " + a_ + " pay_6 price 6 paid"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(second + " player " + a_ + " pay_30 price 30 cancelled"), std::string::npos);
}

TEST_F(ServerRoutesTest, AChargeCodeWithALineBreakListsAsItsOwnOrderAndForgesNoOther) {
    // The charge code carries a line break followed by text in the form of a whole order line:
    // sixteen digits, player b_, another code, price 648 and paid.
    const std::string forged = "pay_6\n2026122899999999 player " + b_ + " pay_648 price 648 paid";
    std::string bill = call("TAMO/sns/createOrder", Value::list({a_.c_str(), forged.c_str(), 6, 60, 1, "sig", 0})).content.to_string();
    // The order is accepted with this code as it stands, so it is up to the listing to keep it on
    // one line.
    ASSERT_FALSE(bill.empty());
    std::ostringstream out, err;
    server::Operator(server_->database(), now_).run({"orders", "list"}, out, err);
    // The whole output is compared, so a second line of any kind would fail. The doubled backslash
    // in the source stands for one, which means the break is printed as the four characters \x0a.
    // The order's own price 6 and state created come after the code, at the end of the line.
    EXPECT_EQ(out.str(), bill + " player " + a_ + " pay_6\\x0a2026122899999999 player " + b_ +
                             " pay_648 price 648 paid price 6 created\n");
}

}  // namespace
