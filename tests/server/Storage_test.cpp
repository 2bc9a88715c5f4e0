// The server's rules held by each storage backend, also under concurrent callers: SQLite always,
// PostgreSQL where a private cluster can start (skipped with the reason where it cannot).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/FriendRoutes.h"
#include "server/GameService.h"
#include "server/Migrations.h"
#include "server/Operator.h"
#include "server/PostgresDatabase.h"
#include "tests/server/PostgresCluster.h"

namespace {

using nlohmann::json;
// Noon UTC: 1798459200 is 20815 whole days plus 43200 seconds. The services and the operator
// commands here share this fixed time, so day limits cannot roll over while a test runs.
constexpr int64_t kNoon = 1798459200;

// Each test runs once per backend named by the parameter and gets a new, migrated database with a
// GameService on top. Tests act through call() as a client would, and go to db_ directly to set up
// or check rows.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            auto& pg = servertest::PostgresCluster::instance();
            // The skip returns from SetUp with db_ and service_ null and dir_ empty. TearDown
            // still runs then and copes with all three.
            if (!pg.running()) GTEST_SKIP() << "PostgreSQL cannot start here: " << pg.why();
            url_ = pg.new_database();
        } else {
            std::string tmpl = (std::filesystem::temp_directory_path() / "server-test-XXXXXX").string();
            ASSERT_TRUE(mkdtemp(tmpl.data()));
            dir_ = tmpl;
            url_ = "sqlite:" + dir_ + "/game.db";
        }
        // The schema must exist before the service uses it. The service is built on a reference to
        // *db_, so db_ has to outlive it.
        db_ = server::Database::open(url_);
        server::Migrations::apply(*db_);
        if (GetParam() == "postgresql") open_every_connection();
        service_ = std::make_unique<server::GameService>(*db_, [] { return kNoon; }, 0);
    }
    void TearDown() override {
        // The service goes before the database it refers to, and the folder is removed after the
        // database handle is gone. The error_code overload keeps a failed removal from throwing.
        service_.reset();
        db_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // Another database of the same backend, empty.
    std::string fresh_url() {
        if (GetParam() == "postgresql") return servertest::PostgresCluster::instance().new_database();
        return "sqlite:" + dir_ + "/fresh-" + std::to_string(++fresh_) + ".db";
    }
    // Parameters are a JSON object keyed by position as text, "1", "2" and so on, and the method
    // id also travels as text. The answer carries errCode, 0 for success, and usually a result.
    json call(const std::string& module, int id, json params) {
        return service_->call(module, std::to_string(id), params);
    }
    // Logs in under the given account name and returns the guid that later calls pass as parameter
    // "1". A name not seen before makes a new account, so tests use distinct names for distinct
    // players.
    std::string login(const std::string& account) {
        json a = call("account", 2007, {{"1", account}, {"2", 0}, {"3", 1}, {"4", "n"}});
        EXPECT_EQ(a["errCode"], 0) << a.dump();
        return a["result"]["guid"];
    }
    // Sends a friend request from a to b, then has b accept the first message in its list. That is
    // the right one when b has nothing else waiting, so b is a fresh player in these tests. A
    // failed ASSERT leaves this helper but not the calling test.
    void befriend(const std::string& a, const std::string& b) {
        ASSERT_EQ(call("message", 2011, {{"1", a}, {"2", b}, {"3", 1}, {"4", 0}})["errCode"], 0);
        json list = call("message", 2012, {{"1", b}})["result"];
        ASSERT_EQ(call("message", 2015, {{"1", b}, {"2", list[0]["id"]}, {"3", 1}})["errCode"], 0);
    }
    // The pool opens a connection when a caller first needs one, and callers released together
    // queue for those: a test of calls at the same time opens them all first.
    void open_every_connection() {
        // Each transaction keeps its connection until kPoolSize of them are inside together. None
        // can be handed back and reused meanwhile, so the pool must have opened them all.
        std::atomic<int> inside{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < server::PostgresDatabase::kPoolSize; ++i)
            threads.emplace_back([&] {
                db_->transaction([&](server::Connection&) {
                    ++inside;
                    while (inside < server::PostgresDatabase::kPoolSize) std::this_thread::yield();
                });
            });
        for (auto& t : threads) t.join();
    }
    // Runs n callers at once, each from its own thread released together; the successes.
    int concurrently(int n, const std::function<json(int)>& one) {
        // Threads first count themselves ready and then spin on go, so the slow creation of
        // threads does not spread the calls out. Without the ready count the early threads could
        // finish before the last one exists, and the race under test would not happen.
        std::atomic<int> ready{0}, succeeded{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (!go) std::this_thread::yield();
                // Any errCode other than 0 is a refusal and is not counted. The joins below make
                // the count final and keep the captured references valid for as long as the
                // threads use them.
                if (one(i)["errCode"] == 0) ++succeeded;
            });
        while (ready < n) std::this_thread::yield();
        go = true;
        for (auto& t : threads) t.join();
        return succeeded;
    }
    std::string url_, dir_;
    int fresh_ = 0;
    std::unique_ptr<server::Database> db_;
    std::unique_ptr<server::GameService> service_;
};

// Fifty different players compete, so a per-player limit cannot explain the result. The winners'
// count and the stored "used" figure must both be 10: a lost update could serve an eleventh player
// while the stored number still looked right.
TEST_P(StorageTest, AGiftCodeOfTenUsesServesExactlyTenOfFiftyConcurrentRedeemers) {
    std::ostringstream out, err;
    ASSERT_EQ(server::Operator(*db_, kNoon).run({"codes", "add", "TEN", "--type", "3", "--uses", "10"}, out, err), 0);
    std::vector<std::string> players;
    for (int i = 0; i < 50; ++i) players.push_back(login("redeemer-" + std::to_string(i)));
    int won = concurrently(50, [&](int i) { return call("code", 2078, {{"1", players[i]}, {"2", "TEN"}}); });
    EXPECT_EQ(won, 10);
    server::Operator(*db_, kNoon).run({"codes", "list"}, out, err);
    EXPECT_NE(out.str().find("TEN type 3 uses 10 used 10"), std::string::npos) << out.str();
}

// A code added with 0 uses can still be redeemed, so the single success among 20 calls comes from
// the once-per-account rule and not from the code running out.
TEST_P(StorageTest, OneAccountRedeemingACodeFromManyThreadsAtOnceGetsItOnce) {
    std::ostringstream out, err;
    ASSERT_EQ(server::Operator(*db_, kNoon).run({"codes", "add", "ANY", "--type", "1", "--uses", "0"}, out, err), 0);
    std::string player = login("greedy");
    EXPECT_EQ(concurrently(20, [&](int) { return call("code", 2078, {{"1", player}, {"2", "ANY"}}); }), 1);
}

// Thirty friendships are made one after another before the race, so a refusal cannot come from a
// missing friendship. Of the 30 gifts, 20 pass and 10 are refused, and the account's own counter
// must agree with the number of successes.
TEST_P(StorageTest, ConcurrentEnergyGiftsOfOnePlayerStopAtTheDaysTwenty) {
    std::string giver = login("giver");
    std::vector<std::string> friends;
    for (int i = 0; i < 30; ++i) {
        friends.push_back(login("friend-" + std::to_string(i)));
        befriend(giver, friends.back());
    }
    int sent = concurrently(30, [&](int i) { return call("message", 2011, {{"1", giver}, {"2", friends[i]}, {"3", 2}, {"4", 0}}); });
    EXPECT_EQ(sent, 20);
    EXPECT_EQ(call("account", 2005, {{"1", giver}})["result"]["sendgiftnum"], 20);
}

// One player's messages sent at the same moment (two devices, a repeated tap) are looked for
// before they are written, so each pair holds one of a kind, as if they had come in turn.
TEST_P(StorageTest, OnePlayersSimultaneousMessagesToOneFriendMakeOneMessage) {
    std::string a = login("a");
    struct Case {
        const char* what;
        int type;
        bool friends;
    };
    const Case cases[] = {{"a friend request", 1, false}, {"an energy gift", 2, true}, {"an energy request", 3, true}};
    int round = 0;
    for (const Case& k : cases)
        for (int again = 0; again < 4; ++again) {
            // A new friend for each round keeps messages of earlier rounds out of the way. The
            // running number goes across the cases too, giving b-0 to b-11 for 3 cases of 4
            // rounds.
            std::string b = login("b-" + std::to_string(round++));
            if (k.friends) befriend(a, b);
            int sent = concurrently(8, [&](int) { return call("message", 2011, {{"1", a}, {"2", b}, {"3", k.type}, {"4", 0}}); });
            EXPECT_EQ(sent, 1) << k.what;
            // Exactly one message also shows that the friend request accepted in befriend has left
            // b's list, as it would otherwise be counted here.
            EXPECT_EQ(call("message", 2012, {{"1", b}})["result"].size(), 1u) << k.what;
        }
}

TEST_P(StorageTest, AnsweringAnEnergyRequestWhileGivingToTheSameFriendGivesOnce) {
    std::string a = login("a");
    for (int again = 0; again < 6; ++again) {
        std::string b = login("b-" + std::to_string(again));
        befriend(a, b);
        ASSERT_EQ(call("message", 2011, {{"1", b}, {"2", a}, {"3", 3}, {"4", 0}})["errCode"], 0);
        json request = call("message", 2012, {{"1", a}})["result"].at(0)["id"];
        // Caller 1 answers b's request and caller 0 gives to b directly. Either may win, but both
        // would put an energy gift in b's list, so one must be refused and b must end with one
        // message.
        int given = concurrently(2, [&](int i) {
            return i ? call("message", 2015, {{"1", a}, {"2", request}, {"3", 1}})
                     : call("message", 2011, {{"1", a}, {"2", b}, {"3", 2}, {"4", 0}});
        });
        EXPECT_EQ(given, 1);
        EXPECT_EQ(call("message", 2012, {{"1", b}})["result"].size(), 1u);
    }
}

TEST_P(StorageTest, SimultaneousResultsOfOnePlayerAllCountInItsStarsAndChapter) {
    std::string a = login("a");
    // Each caller finishes a different chapter, 1 to 24, with 3 stars, so the total must be 24 * 3
    // = 72. If two callers both read the old total and wrote back their own sum, some stars would
    // be missing.
    concurrently(24, [&](int i) { return call("chapter", 2042, {{"1", a}, {"2", i + 1}, {"3", 3}, {"4", 100}}); });
    json me = call("friend", 2028, {{"1", a}})["result"].at(0);
    EXPECT_EQ(me["totalStar"], 72);
    EXPECT_EQ(me["maxChapter"], 24);
}

// A player one short of a full list: requests of theirs accepted by others and theirs of others'
// requests, all at once, let one friend in, whoever holds the list.
TEST_P(StorageTest, AcceptsThatWouldEachFillOnePlayersFriendListAtOnceLetOneIn) {
    constexpr int kAccepts = 8;
    std::string full = login("almost-full");
    db_->transaction([&](server::Connection& c) {
        // Rows are written directly to reach kMaxFriends - 1 without logging in that many players.
        // The loop starts at 1 and stops below kMaxFriends, and the friend ids start at 1000001 to
        // keep clear of the accounts made here.
        for (int64_t i = 1; i < server::FriendRoutes::kMaxFriends; ++i)
            c.query("INSERT INTO friends (player, friend) VALUES ($1, $2)", {std::stoll(full), 1000000 + i});
    });
    // Half answer a request of the nearly full player, who answers the other half's requests.
    std::vector<std::pair<std::string, json>> answers;
    for (int i = 0; i < kAccepts; ++i) {
        std::string other = login("other-" + std::to_string(i));
        // For even i the nearly full player sends the request and the other one accepts; for odd i
        // it is the reverse. The limit must therefore hold both for the player who answers and for
        // the player whose request is answered.
        bool theirs = i % 2 == 0;
        const std::string& from = theirs ? full : other;
        const std::string& to = theirs ? other : full;
        ASSERT_EQ(call("message", 2011, {{"1", from}, {"2", to}, {"3", 1}, {"4", 0}})["errCode"], 0);
        answers.emplace_back(to, call("message", 2012, {{"1", to}})["result"].at(0)["id"]);
    }
    int accepted = concurrently(kAccepts, [&](int i) {
        return call("message", 2015, {{"1", answers[i].first}, {"2", answers[i].second}, {"3", 1}});
    });
    EXPECT_EQ(accepted, 1);
    db_->transaction([&](server::Connection& c) {
        // The stored rows are counted as well as the answers, since an accept could be refused and
        // still leave a row, or succeed without writing one.
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM friends WHERE player = $1", {std::stoll(full)}).at(0).integer(0),
                  server::FriendRoutes::kMaxFriends);
    });
}

// A request sent again while the first still runs (a second tap, a client's retry) is once-only
// whichever of the two the server takes first.
TEST_P(StorageTest, AOnceOnlyRequestSentEightTimesAtOnceIsDoneOnce) {
    struct Case {
        const char* what;
        // Runs once, in turn, to bring players a and b to the starting state, and returns the
        // request that is then sent eight times at once. Errors in the preparation show up as a
        // wrong number of successes.
        std::function<std::function<json()>(const std::string& a, const std::string& b)> prepare;
    };
    auto waiting = [&](const std::string& to) { return call("message", 2012, {{"1", to}})["result"].at(0)["id"]; };
    const Case cases[] = {
        {"answering a friend request",
         [&](const std::string& a, const std::string& b) {
             call("message", 2011, {{"1", b}, {"2", a}, {"3", 1}, {"4", 0}});
             json id = waiting(a);
             // Captured by value because a, b and id belong to the prepare call, which has
             // returned by the time the threads run this.
             return std::function<json()>([=, this] { return call("message", 2015, {{"1", a}, {"2", id}, {"3", 1}}); });
         }},
        {"taking an energy gift",
         [&](const std::string& a, const std::string& b) {
             befriend(a, b);
             call("message", 2011, {{"1", b}, {"2", a}, {"3", 2}, {"4", 0}});
             json id = waiting(a);
             return std::function<json()>([=, this] { return call("message", 2015, {{"1", a}, {"2", id}, {"3", 1}}); });
         }},
        {"claiming a reward mail",
         [&](const std::string& a, const std::string&) {
             std::ostringstream out, err;
             server::Operator(*db_, kNoon).run({"mail", "send", "--title", "t", "--content", "c", "--to", a, "--award", "item_101:1"}, out, err);
             json id = call("message", 2017, {{"1", a}})["result"].at(0)["mail_id"];
             return std::function<json()>([=, this] { return call("message", 2018, {{"1", a}, {"2", id}}); });
         }},
        {"naming an inviter",
         [&](const std::string& a, const std::string& b) {
             return std::function<json()>([=, this] { return call("friend", 2029, {{"1", a}, {"2", b}}); });
         }},
        {"unfriending",
         [&](const std::string& a, const std::string& b) {
             befriend(a, b);
             return std::function<json()>([=, this] { return call("friend", 2023, {{"1", a}, {"2", b}}); });
         }},
        {"paying a bill",
         [&](const std::string& a, const std::string&) {
             // The bill is made once here and the returned closure pays that same bill, so the
             // eight callers compete for one order and do not each create their own.
             std::string bill = call("sns", 2073, {{"1", a}, {"2", "c1"}, {"3", 6}, {"4", 60}, {"5", 1}, {"6", ""}, {"7", "1"}})["result"];
             return std::function<json()>([=, this] { return service_->pay(bill); });
         }},
    };
    int round = 0;
    for (const Case& k : cases)
        for (int again = 0; again < 3; ++again, ++round) {
            // Both players are new in each round, named by a number that keeps counting across
            // cases, so nothing done by one case can make another's request a repeat.
            auto once = k.prepare(login("a-" + std::to_string(round)), login("b-" + std::to_string(round)));
            EXPECT_EQ(concurrently(8, [&](int) { return once(); }), 1) << k.what;
        }
}

// Different changes of one account at once all land: none rewrites what another just wrote.
TEST_P(StorageTest, DifferentChangesOfOneAccountAtOnceAllLand) {
    std::string a = login("busy");
    // Twelve callers over six branches run each branch twice. The default branch gets i = 5 and i
    // = 11, which are two different chapters of 2 stars each.
    concurrently(12, [&](int i) {
        switch (i % 6) {
            case 0: return call("account", 2010, {{"1", a}, {"2", "renamed"}, {"3", 7}});
            case 1: return call("user", 2082, {{"1", a}, {"2", "http://pic"}});
            case 2: return call("account", 2008, {{"1", a}, {"2", "1,2,3|"}});
            case 3: return call("seaVenture", 2061, {{"1", a}, {"2", 5}});
            case 4: return call("share", 2085, {{"1", a}});
            default: return call("chapter", 2042, {{"1", a}, {"2", i}, {"3", 2}, {"4", 10}});
        }
    });
    json me = call("friend", 2028, {{"1", a}})["result"].at(0);
    EXPECT_EQ(me["name"], "renamed");
    EXPECT_EQ(me["sex"], "7");
    EXPECT_EQ(me["headUrl"], "http://pic");
    // Sums show lost updates where plain fields cannot: 2 + 2 stars here, 5 + 5 for the sea
    // venture score below, and 2 shares in the players table.
    EXPECT_EQ(me["totalStar"], 4);
    EXPECT_EQ(call("account", 2009, {{"1", a}})["result"], "1,2,3|");
    EXPECT_EQ(call("seaVenture", 2062, {{"1", a}})["result"].at(0)["score"], 10);
    db_->transaction([&](server::Connection& c) {
        EXPECT_EQ(c.query("SELECT share_count FROM players WHERE id = $1", {std::stoll(a)}).at(0).integer(0), 2);
    });
}

TEST_P(StorageTest, ConcurrentLoginsOfOneNewAccountMakeOneAccount) {
    std::mutex m;
    std::set<std::string> guids;
    // The return value is not used, as what matters is that all 16 answers carry one guid. The set
    // is filled from the callers' threads, hence the lock.
    concurrently(16, [&](int) {
        json a = call("account", 2007, {{"1", "same-device"}, {"2", 0}, {"3", 1}, {"4", "n"}});
        std::lock_guard<std::mutex> lock(m);
        guids.insert(a["result"]["guid"].get<std::string>());
        return a;
    });
    EXPECT_EQ(guids.size(), 1u);
}

TEST_P(StorageTest, MigrationsAtASecondStartChangeNothing) {
    std::string player = login("kept");
    // Migrations are applied again on the open handle and then through a second one, as a restart
    // would. Both must return the newest version, and the login through the second service must
    // find the same guid, so the data was kept.
    EXPECT_EQ(server::Migrations::apply(*db_), server::Migrations::newest());
    auto again = server::Database::open(url_);
    EXPECT_EQ(server::Migrations::apply(*again), server::Migrations::newest());
    server::GameService other(*again, [] { return kNoon; }, 0);
    EXPECT_EQ(other.call("account", "2007", {{"1", "kept"}, {"2", 0}, {"3", 1}, {"4", "n"}})["result"]["guid"], player);
}

TEST_P(StorageTest, ServersStartingAtOnceOnANewDatabaseAllStart) {
    // SetUp has already migrated url_, so the race needs a database of its own. The handles are
    // opened in turn, which leaves the migrations as the part that runs at once.
    const std::string url = fresh_url();
    constexpr int kServers = 4;
    std::vector<std::unique_ptr<server::Database>> dbs;
    for (int i = 0; i < kServers; ++i) dbs.push_back(server::Database::open(url));
    std::mutex m;
    std::string errors;
    int started = concurrently(kServers, [&](int i) {
        // An exception leaving a std::thread would end the whole test program. It is turned into a
        // failed call instead, and its text is kept for the message below.
        try {
            return json{{"errCode", server::Migrations::apply(*dbs[i]) == server::Migrations::newest() ? 0 : 1}};
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(m);
            errors += std::string(e.what()) + "\n";
            return json{{"errCode", 1}};
        }
    });
    EXPECT_EQ(started, kServers) << errors;
    dbs[0]->transaction([](server::Connection& c) {
        auto rows = c.query("SELECT version FROM schema_version");
        // A single row shows that the servers did not each record their own version.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].integer(0), server::Migrations::newest());
    });
}

TEST_P(StorageTest, ARefusedCallChangesNothing) {
    std::string a = login("a"), b = login("b");
    befriend(a, b);
    std::ostringstream out, err;
    server::Operator(*db_, kNoon).run({"codes", "add", "ONE", "--type", "1", "--uses", "1"}, out, err);
    ASSERT_EQ(call("code", 2078, {{"1", a}, {"2", "ONE"}})["errCode"], 0);
    // b's redemption is refused after its redemption row was written: the row goes with it.
    EXPECT_NE(call("code", 2078, {{"1", b}, {"2", "ONE"}})["errCode"], 0);
    // The code is revoked before the count, so the one row expected below is a's redemption, which
    // outlives the code, while b's refused attempt has left nothing.
    server::Operator(*db_, kNoon).run({"codes", "revoke", "ONE"}, out, err);
    db_->transaction([&](server::Connection& c) {
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM redemptions").at(0).integer(0), 1);
    });
}

// The values are the strings SetUp compares with: "postgresql" picks the cluster and anything else
// takes the SQLite path. They also serve as the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
