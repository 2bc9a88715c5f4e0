// The platform services through the real protocol client against the game server of our own,
// started in the process on a loopback port: logins, the cloud archive between two devices, and
// sandbox purchases.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "core/AccountDriverMarlo.h"
#include "core/AccountDriverTourist.h"
#include "core/AccountDriverYoki.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/TradeManager.h"
#include "engine/base/Json.h"
#include "engine/events/EventRouter.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "main/ProfileSession.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/Settings.h"
#include "support/LoopbackServer.h"
#include "support/ProfileTest.h"

using engine::Value;

namespace {

// Each test owns a server and a fresh profile directory, but the managers, the RPC client and the
// globals are process-wide singletons that outlive a test. SetUp and TearDown therefore both reset
// them; a test that changes further global state has to undo it here too, or the next test starts
// with it.
class PlatformServerTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        loopback_ = std::make_unique<testenv::LoopbackServer>();
        loopback_->start();
        // A borrowed pointer into loopback_: it is good from start() until the reset in TearDown,
        // so nothing may use query() or outcome() after that.
        server_ = &loopback_->server();
        RPC::get_instance().init();
        TradeManager::getInstance().start();
        RemoteArchiveManager::getInstance().clear();
    }
    // Undoes the test's state from the client side inwards. The driver, the login platform and the
    // endpoint are dropped while the server still stands, and the server goes before the
    // directories of the extra devices are deleted.
    void TearDown() override {
        TradeManager::getInstance().start();
        RemoteArchiveManager::getInstance().clear();
        AccountManager::getInstance().load_driver(nullptr);
        AppGlobals::instance().set_login_platform(std::nullopt);
        // The client forgets the address before the loopback behind it is destroyed, so no later
        // request is aimed at a port that has gone.
        RPC::get_instance().set_endpoint(std::nullopt);
        loopback_.reset();
        // The error_code overload keeps a directory that cannot be removed from throwing out of
        // TearDown, which would skip the base class's own clean-up.
        std::error_code ec;
        for (const std::string& d : other_dirs_) std::filesystem::remove_all(d, ec);
        ProfileTest::TearDown();
    }

    // Frames until done, while the loopback answers; a generous bound.
    bool wait_until(const std::function<bool()>& done, int rounds = 1500) { return testenv::wait_until(done, rounds); }
    void wait_frames(int n) { testenv::wait_frames(n); }
    // Requests the server answered for a route ("account/2007").
    int requests(const std::string& route) { return loopback_->requests(route); }
    // The server has answered exactly total requests of the route (its log line may come a little
    // after its answer).
    void expect_requests(const std::string& route, int total) {
        // The first wait ends as soon as enough requests are in, so alone it would miss a surplus
        // one. Five more frames give an unwanted request time to arrive, and the exact comparison
        // then catches it. With a total of 0 the wait passes at once and those frames are the
        // whole check.
        EXPECT_TRUE(wait_until([&] { return requests(route) >= total; }, 200)) << route;
        wait_frames(5);
        EXPECT_EQ(requests(route), total) << route;
    }
    // Replaces the native settings of the current device. The file lies in the writable directory,
    // so after use_device() moves to a new directory it has to be written again. The ASSERT leaves
    // this helper alone: the caller runs on with the failure recorded.
    void native(const std::string& json) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(engine::FileUtils::instance().writable_dir() +
                                                             NativeSettings::kFileName, json));
    }
    // Loads the driver, logs in and, on success, signs the profile in as the start scene does.
    std::string sign_in(std::shared_ptr<AccountDriver> driver) {
        AccountManager::getInstance().load_driver(std::move(driver));
        // The callbacks append instead of assigning, so a login that answers twice reads
        // "ok;fail;" or "ok;ok;" and fails the comparison. An empty result means that neither
        // callback came within the bound.
        std::string outcome;
        AccountManager::getInstance().login([&] { outcome += "ok;"; }, [&] { outcome += "fail;"; });
        wait_until([&] { return !outcome.empty(); });
        // A few frames beyond the first answer, so that a second callback following closely is
        // still collected before the outcome is judged.
        wait_frames(4);
        // After a failed login this helper leaves the player id and the profile as they were.
        // After a good one the id is set first, then the profile is read and the archive manager
        // starts clean, ready for load_archive().
        if (outcome == "ok;") {
            AppGlobals::instance().set_player_id(AccountManager::getInstance().get_server_account());
            GameKernel::getInstance().readPlayerData();
            RemoteArchiveManager::getInstance().clear();
        }
        return outcome;
    }
    int load_archive() {
        // -1 stands for no answer yet. The wait ends on a result of 0 or more, so -1 coming back
        // to a test means the load timed out, and it matches none of the expected codes.
        int result = -1;
        RemoteArchiveManager::getInstance().load([&](int r) { result = r; });
        wait_until([&] { return result >= 0; });
        return result;
    }
    // Talks to the server's database directly, not through the protocol, so looking at rows or
    // changing them adds nothing to the counts expect_requests() checks. An UPDATE goes the same
    // way and its result is ignored.
    std::vector<server::Row> query(const std::string& sql, const std::vector<server::Param>& params = {}) {
        std::vector<server::Row> rows;
        server_->database().transaction([&](server::Connection& c) { rows = c.query(sql, params); });
        return rows;
    }
    // Moves the game to another device: a fresh writable directory.
    void use_device(const std::string& dir) {
        // The directory changes before the reload, because the key-value store has to be read from
        // the new place. The Player in memory is not touched here: it still holds the old device's
        // progress until the next sign_in() reads the profile again.
        engine::FileUtils::instance().set_writable_dir(dir);
        engine::KeyValueStore::instance().reload();
    }
    std::string new_device() {
        // Notes the directory for removal in TearDown. The game stays on its present device until
        // use_device() is called with the returned path.
        other_dirs_.push_back(testenv::make_temp_dir());
        return other_dirs_.back();
    }

    std::vector<std::string> other_dirs_;
    std::unique_ptr<testenv::LoopbackServer> loopback_;
    server::GameServer* server_ = nullptr;
};

// ---- logins ----

TEST_F(PlatformServerTest, TheTouristRegistersOnTheFirstStartAndAsksNothingAfter) {
    struct Start {
        const char* name;
        bool online;
        int new_requests;
    };
    // new_requests counts what each start adds, and logins sums it: the running total the server
    // must show is 1 after every one of the three starts. The last start has no endpoint at all,
    // so its "ok;" can come from nothing but what the device stored.
    const Start starts[] = {{"first start", true, 1}, {"second start", true, 0}, {"third start, offline", false, 0}};
    std::string first_id;
    int logins = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        RPC::get_instance().set_endpoint(s.online ? std::optional<std::string>(server_->endpoint()) : std::nullopt);
        ASSERT_EQ(sign_in(std::make_shared<AccountDriverTourist>()), "ok;");
        logins += s.new_requests;
        expect_requests("account/2007", logins);
        const std::string id = AppGlobals::instance().player_id();
        if (first_id.empty()) first_id = id;
        EXPECT_EQ(id, first_id);
        EXPECT_EQ(AppGlobals::instance().login_platform(), 0);
    }
    // Ties the two sides together: the account name kept on the device must lead to exactly one
    // player row of type 0, and that row's id must be the one the game has used since the first
    // start.
    auto record = AccountDriver::load_account_data();
    auto rows = query("SELECT id FROM players WHERE account = $1 AND account_type = 0", {record->fast_account});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), first_id);
}

// Runs the two social drivers through answers scripted in the native settings. A platform that
// cancels, stays silent or gives no open id has to end the login before the game server is asked,
// which the request count shows beside the outcome.
TEST_F(PlatformServerTest, TheSocialDriversSignInAsTheStandInAnswers) {
    struct Case {
        const char* name;
        bool chat_app;
        const char* orka;
        const char* outcome;
    };
    const Case cases[] = {
        {"messenger", false, R"({"yoki": {"installed": true, "open_id": "yoki-open-1"}})", "ok;"},
        {"messenger, the player cancels", false, R"({"yoki": {"installed": true, "flag": -2}})", "fail;"},
        {"chat app", true, R"({"marlo": {"installed": true, "open_id": "marlo-open-1"}})", "ok;"},
        {"chat app by QR code", true, R"({"marlo": {"qr_flag": 0, "open_id": "marlo-open-2"}})", "ok;"},
        {"chat app, the player cancels", true, R"({"marlo": {"installed": true, "flag": 2002}})", "fail;"},
        {"chat app never answers", true, R"({"marlo": {"installed": true, "answers": false}})", "fail;"},
        {"no login record open id", false, R"({"yoki": {"installed": true}})", "fail;"},
    };
    int logins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps the row's text under the "orka" key and writes it before the login starts. Each
        // row overwrites the whole file, so no answer is left over from the row before.
        native(std::string(R"({"orka": )") + c.orka + "}");
        std::shared_ptr<AccountDriver> driver;
        if (c.chat_app) driver = std::make_shared<AccountDriverMarlo>();
        else driver = std::make_shared<AccountDriverYoki>();
        EXPECT_EQ(sign_in(driver), c.outcome);
        wait_frames(80);  // past the chat app's limit: no second outcome arrives
        const bool ok = std::string(c.outcome) == "ok;";
        // The expected total grows with successes alone: over the seven rows it runs 1, 1, 2, 3,
        // 3, 3, 3. A failed platform login that still sent account/2007 would push the count past
        // it.
        logins += ok ? 1 : 0;
        expect_requests("account/2007", logins);
        if (ok) {
            // The chat app is account type 1 and the messenger type 2. The same number must stand
            // in the device's login record and in the server's row, so a mix-up on either side is
            // found.
            const int type = c.chat_app ? 1 : 2;
            auto record = AccountDriver::load_account_data();
            EXPECT_EQ(record->login_type, type);
            auto rows = query("SELECT id FROM players WHERE account_type = $1 AND id = $2",
                              {int64_t{type}, AppGlobals::instance().player_id()});
            EXPECT_EQ(rows.size(), 1u);
        }
    }
}

TEST_F(PlatformServerTest, TheChatAppsThreeSecondLimitGivesExactlyOneFailure) {
    native(R"({"orka": {"marlo": {"installed": true, "answers": false}}})");
    AccountManager::getInstance().load_driver(std::make_shared<AccountDriverMarlo>());
    std::string outcome;
    AccountManager::getInstance().login([&] { outcome += "ok;"; }, [&] { outcome += "fail;"; });
    // Lets the director's clock pass 0.5 before the measuring starts, while the login is already
    // running. The time measured below may thus be short by up to about half a second, which the
    // lower bound allows for.
    ASSERT_TRUE(wait_until([] { return engine::Director::instance().total_time() > 0.5; }));
    const double started = engine::Director::instance().total_time();
    ASSERT_TRUE(wait_until([&] { return !outcome.empty(); }));
    const double waited = engine::Director::instance().total_time() - started;
    // With a three-second limit, a login begun at time 0 has about 2.5 seconds left once the clock
    // passes 0.5, and one begun later has up to 3. The range from 2.4 to 3.6 takes in both with
    // some room for whole frames.
    EXPECT_GT(waited, 2.4);
    EXPECT_LT(waited, 3.6);
    // Frames well past the failure: a timer left running, or a late answer, would append to the
    // outcome and turn it into more than one "fail;".
    wait_frames(100);
    EXPECT_EQ(outcome, "fail;");
}

// ---- the cloud archive ----

TEST_F(PlatformServerTest, TheConflictRuleDecidesAgainstTheServersCopy) {
    ASSERT_EQ(sign_in(std::make_shared<AccountDriverTourist>()), "ok;");
    const std::string player = AppGlobals::instance().player_id();
    // The creation time of the local save is the fixed point: the cases below place the server's
    // copy 600 seconds before it, after it or level with it.
    const double created = Player::getInstance().get_player_base_data().get("create_timestamp").to_number();
    const std::string device = AccountDriver::load_account_data()->device_imei;
    // copy_device has three meanings: nullptr for no copy on the server, an empty string for this
    // device's own id, and any other text for the id as written.
    struct Case {
        const char* name;
        double copy_created;
        const char* copy_device;
        int result;
    };
    // The save created first wins. A copy from created - 600 covers the local one, and a copy from
    // created + 600 gives way to it. At equal times the device decides: a copy from this device
    // leaves the local save, a copy from another covers it.
    const Case cases[] = {
        {"no copy yet", 0, nullptr, RemoteArchiveManager::SUCCESS},
        {"the copy is older", created - 600, "other-device", RemoteArchiveManager::COVER_LOCAL},
        {"the copy is newer", created + 600, "other-device", RemoteArchiveManager::SUCCESS},
        {"same time, this device", created, "", RemoteArchiveManager::SUCCESS},
        {"same time, another device", created, "other-device", RemoteArchiveManager::COVER_LOCAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for every row, since a covering row leaves the copy's creation time and its
        // 9000 gold in the Player, and the next row would then compare against the wrong save.
        Player::getInstance().get_player_base_data().set("create_timestamp", created);
        Player::getInstance().set_player_gold(100);
        std::string copy;
        if (c.copy_device) {
            // The copy is made from the game's own archive text, so it has the right shape and
            // differs only where the case needs it. The base section ends at the first '|': field
            // 0 is the creation time, field 3 the gold and field 10 the device id.
            auto sections = RemoteArchiveManager::getInstance().build_text();
            auto base_end = sections.find('|');
            auto values = RemoteArchiveManager::deserialize(sections.substr(0, base_end));
            // The cast matters, because std::to_string on a double would write six decimals into a
            // field that holds whole seconds.
            values[0] = std::to_string(static_cast<long long>(c.copy_created));
            values[3] = "9000";
            values[10] = *c.copy_device ? c.copy_device : device;
            std::string base;
            // Every field gets a comma after it, the last one too. The remainder taken from
            // base_end starts with the '|' itself, so the sections join up without adding one.
            for (auto& v : values) base += v + ",";
            copy = base + sections.substr(base_end);
        }
        query("UPDATE players SET archive = $2 WHERE id = $1", {player, copy});
        RemoteArchiveManager::getInstance().clear();
        EXPECT_EQ(load_archive(), c.result);
        const bool covered = c.result == RemoteArchiveManager::COVER_LOCAL;
        // The amounts tell the sides apart: 9000 can only have come from the server's copy and 100
        // only from the local save.
        EXPECT_EQ(Player::getInstance().get_player_gold(), covered ? 9000 : 100);
        // After the rule both sides hold the same progress (an upload may still be on its way).
        auto stored_gold = [&] {
            const std::string stored = query("SELECT archive FROM players WHERE id = $1", {player}).at(0).text(0);
            auto values = RemoteArchiveManager::deserialize(stored.substr(0, stored.find('|')));
            // A text with fewer than four fields gives an empty string, not an out-of-range read,
            // so the wait below can keep polling until a full archive has been stored.
            return values.size() > 3 ? values[3] : std::string();
        };
        const std::string expected = covered ? "9000" : "100";
        EXPECT_TRUE(wait_until([&] { return stored_gold() == expected; })) << stored_gold();
    }
}

TEST_F(PlatformServerTest, ProgressMadeOnOneDeviceAppearsOnTheOtherThatStartedLater) {
    const std::string device_a = data_dir_, device_b = new_device();
    native(R"({"orka": {"yoki": {"installed": true, "open_id": "shared-open-id"}}})");
    ASSERT_EQ(sign_in(std::make_shared<AccountDriverYoki>()), "ok;");
    const std::string account = AppGlobals::instance().player_id();
    ASSERT_EQ(load_archive(), RemoteArchiveManager::SUCCESS);  // the first copy goes up
    Player& p = Player::getInstance();
    p.add_player_gold(1234);
    // The progress touches gold, a mission and a role, so the check on the second device covers
    // more than the base section of the archive.
    p.set_player_mission_star_by_id("mission_001", 3);
    p.set_player_mission_is_pass("mission_001");
    p.add_player_mission_pass_count("mission_001");
    p.set_player_role_unlock("role_201");
    int saved = -1;
    RemoteArchiveManager::getInstance().save([&](int r) { saved = r; });
    ASSERT_TRUE(wait_until([&] { return saved >= 0; }));
    const double gold_a = p.get_player_gold();

    // Device B: its own files and device id, its save made a day later, the same social account.
    advance_clock(86400);
    // Because the clock moved on a day, B's save is younger than the copy A uploaded, and by the
    // conflict rule the older copy has to win on B.
    use_device(device_b);
    native(R"({"orka": {"yoki": {"installed": true, "open_id": "shared-open-id"}}})");
    ASSERT_EQ(sign_in(std::make_shared<AccountDriverYoki>()), "ok;");
    ASSERT_EQ(AppGlobals::instance().player_id(), account);
    // B must start with nothing of A's. Without this check, gold left in the Player from device A
    // would make the later comparison pass with no download at all.
    EXPECT_EQ(p.get_player_gold(), 0);
    EXPECT_EQ(load_archive(), RemoteArchiveManager::COVER_LOCAL);
    EXPECT_EQ(p.get_player_gold(), gold_a);
    EXPECT_EQ(p.get_player_mission_star_by_id("mission_001"), 3);
    EXPECT_EQ(p.get_player_mission_pass_count("mission_001"), 1);
    GameKernel::getInstance().readPlayerData();  // B's own files hold it now
    EXPECT_EQ(p.get_player_gold(), gold_a);
    EXPECT_TRUE(p.get_player_role_info_by_id("role_201").get("is_unlock").as_bool());
    // The creation time travels with the progress: now_ is the day of device B, so A's save dates
    // from 86400 seconds earlier. Were B's own time kept, a later conflict would be decided by the
    // wrong age.
    EXPECT_EQ(p.get_player_base_data().get("create_timestamp").to_number(), now_ - 86400);

    // Back on device A the copy agrees with the local save: A keeps its own.
    use_device(device_a);
    // Device A needs no new native settings, as the file written at the start of the test still
    // lies in its directory.
    ASSERT_EQ(sign_in(std::make_shared<AccountDriverYoki>()), "ok;");
    EXPECT_EQ(load_archive(), RemoteArchiveManager::SUCCESS);
    EXPECT_EQ(p.get_player_gold(), gold_a);
}

// ---- purchases ----

class PurchaseTest : public PlatformServerTest {
protected:
    // Orders are stored by player id, so a purchase test begins with a signed-in player whose
    // archive is settled. A fatal failure here makes gtest skip the test body.
    void SetUp() override {
        PlatformServerTest::SetUp();
        ASSERT_EQ(sign_in(std::make_shared<AccountDriverTourist>()), "ok;");
        ASSERT_EQ(load_archive(), RemoteArchiveManager::SUCCESS);
    }
    // Starts a purchase and waits for its end; the outcomes of its callbacks.
    std::string buy(const std::string& description, double price, const std::function<void()>& grant = {}) {
        std::string outcome;
        // start_pay() returns true when it turns the purchase down. No trade has been opened then,
        // so there is nothing to wait for.
        const bool refused = TradeManager::getInstance().start_pay(
            description, price,
            [&] {
                outcome += "granted;";
                // The default argument is an empty function, and calling that would throw
                // std::bad_function_call.
                if (grant) grant();
            },
            [&] { outcome += "failed;"; });
        if (refused) return "refused";
        wait_until([&] { return !TradeManager::getInstance().is_trading(); });
        // Frames after the trade has closed, so that a second grant shows as "granted;granted;"
        // instead of being missed.
        wait_frames(30);
        return outcome;
    }
    std::vector<server::Row> orders() {
        return query("SELECT charge_code, state, price FROM orders WHERE player = $1 ORDER BY id",
                     {AppGlobals::instance().player_id()});
    }
    // Sets how the server's sandbox ends payments. The value stays in the database until it is set
    // again, which is why the table test writes it for every row.
    void outcome(const std::string& value) {
        server_->database().transaction(
            [&](server::Connection& c) { server::Settings::set(c, server::Settings::kPaymentOutcome, value); });
    }
};

TEST_F(PurchaseTest, EachProductRowIsPaidOnTheServerAndGrantedOnce) {
    std::size_t rows = 0;
    for (const TradeManager::Product& product : TradeManager::products()) {
        // A product without a charge code cannot be bought. No order may come of it either: rows
        // is not raised here, so a stray order would break the count at the next product that has
        // a code.
        if (!product.charge_code) {
            EXPECT_EQ(buy(product.description, 1), "refused");
            continue;
        }
        SCOPED_TRACE(product.description);
        EXPECT_EQ(buy(product.description, 6), "granted;");
        auto o = orders();
        ASSERT_EQ(o.size(), ++rows);
        EXPECT_EQ(o.back().text(0), product.charge_code);
        EXPECT_EQ(o.back().text(1), "paid");
    }
    // Guards the loop itself: with an empty or shortened product table every check above could
    // pass without being run often enough.
    EXPECT_EQ(rows, 17u);
}

TEST_F(PurchaseTest, JewelsBoughtInTheSandboxShowInTheProfileOnce) {
    const double before = Player::getInstance().get_player_jewel();
    EXPECT_EQ(buy("60钻石", 6, [] { Player::getInstance().add_player_jewel(60); }), "granted;");
    engine::Director::instance().event_dispatcher().dispatch_custom(TradeManager::PAY_SUCCESS);  // late: nothing
    wait_frames(40);
    EXPECT_EQ(Player::getInstance().get_player_jewel(), before + 60);
    // What --profile prints for the account, read back from its files.
    std::string error;
    // The balance is read again through the profile session, so jewels that had reached the Player
    // in memory but not the files would fail here.
    ASSERT_TRUE(ProfileSession::sign_in(AppGlobals::instance().player_id(), error)) << error;
    auto profile = engine::parse_json(ProfileSession::profile_json());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->get("jewel").to_number(), before + 60);
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].text(1), "paid");
    EXPECT_EQ(orders()[0].text(2), "6");
}

// Every row ends in "failed;" for the game, but the order on the server shows how far the purchase
// got: none made, "failed", still "created", or "paid" when the login expired after the payment.
TEST_F(PurchaseTest, PurchasesThatEndUnpaid) {
    struct Case {
        const char* name;
        const char* server_outcome;
        const char* coffer;
        const char* player;  // another PLAYER_ID for the order, or nullptr
        const char* outcome;
        const char* order_state;  // of the last order, nullptr: none made
    };
    const Case cases[] = {
        {"the order is refused", "success", "{}", "999999999", "failed;", nullptr},
        {"the sandbox fails the payment", "failure", "{}", nullptr, "failed;", "failed"},
        {"the player cancels", "success", R"({"result": "PAY_FAILURE"})", nullptr, "failed;", "created"},
        {"the login expired", "success", R"({"result": "LOGIN_EXPIRED"})", nullptr, "failed;", "paid"},
        {"the stand-in is set to no result it knows", "success", R"({"result": "PAY_SUCESS"})", nullptr, "failed;",
         "created"},
    };
    const std::string me = AppGlobals::instance().player_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcome(c.server_outcome);
        native(std::string(R"({"coffer": )") + c.coffer + "}");
        // Another id is in place just for the purchase and is taken back right after it, so the
        // order query and the next row work with the signed-in player.
        AppGlobals::instance().set_player_id(c.player ? c.player : me);
        const std::size_t before = orders().size();
        EXPECT_EQ(buy("180钻石", 18), c.outcome);
        AppGlobals::instance().set_player_id(me);
        auto o = orders();
        ASSERT_EQ(o.size(), before + (c.order_state ? 1 : 0));
        if (c.order_state) {
            EXPECT_EQ(o.back().text(1), c.order_state);
        }
        // Whatever way a purchase ends, it must give the trading state free; buy() waits on that
        // same flag.
        EXPECT_FALSE(TradeManager::getInstance().is_trading());
    }
}

// A success event counts only for a payment that really went through. One is sent before any
// purchase exists and one while a purchase is open that the settings will fail, and neither may
// call the grant.
TEST_F(PurchaseTest, AStaleSuccessEventGrantsNothing) {
    native(R"({"coffer": {"result": "PAY_FAILURE"}})");
    engine::Director::instance().event_dispatcher().dispatch_custom(TradeManager::PAY_SUCCESS);
    std::string outcome;
    ASSERT_FALSE(TradeManager::getInstance().start_pay("300钻石", 30, [&] { outcome += "granted;"; },
                                                      [&] { outcome += "failed;"; }));
    // The test runs no frame between start_pay() and this event, so it strikes the purchase at its
    // earliest stage.
    engine::Director::instance().event_dispatcher().dispatch_custom(TradeManager::PAY_SUCCESS);
    wait_until([] { return !TradeManager::getInstance().is_trading(); });
    wait_frames(20);
    EXPECT_EQ(outcome, "failed;");
}

}  // namespace
