/*
 * Exercises the tourist login and the account file behind it, from first start to restart, damage
 * and unknown fields. Loading a driver reads the file, or makes a device account when none can be
 * read; login then uses the stored server account, or asks the server for one and writes it back.
 * Most tests call tourist_login(), which loads a fresh driver and so stands for a restart of the
 * game. They compare the number of guest login calls to tell a stored account from a newly
 * requested one.
 */
#include "core/AccountManager.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "core/AccountDriverTourist.h"
#include "core/AccountDriverYoki.h"
#include "core/AppGlobals.h"
#include "core/Player.h"
#include "engine/platform/FileUtils.h"
#include "support/ScriptedRpc.h"

using engine::Value;

namespace {

constexpr const char* kGuestLogin = "account/guestLogin";

class AccountTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        AppGlobals::instance().set_login_platform(std::nullopt);
        // A known id to start from: a failed login must leave it at "p1", a successful one
        // replaces it.
        AppGlobals::instance().set_player_id("p1");
    }
    void TearDown() override {
        AccountManager::getInstance().load_driver(nullptr);
        // Takes out the native utility a test may have installed, so the next one does not inherit
        // its device ids.
        JavaUtils::install(Value());
        ScriptedRpcTest::TearDown();
    }
    // Loads a new tourist driver and logs in; "ok", "fail" or "" (no answer yet).
    std::string tourist_login() {
        AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
        return login();
    }
    std::string login() {
        // The callbacks share ownership of the text, so one that runs after this function has
        // returned still writes to live memory. They append, so a login that ends twice gives
        // "okok" or "okfail" and fails the comparison.
        auto outcome = std::make_shared<std::string>();
        AccountManager::getInstance().login([outcome] { *outcome += "ok"; }, [outcome] { *outcome += "fail"; });
        settle();
        return *outcome;
    }
    std::string account_path() const { return FileManipulator::getInstance().pathFor("account_data"); }
};

TEST_F(AccountTest, FirstStartRegistersTheDeviceAccountOnceAndTheSecondStartAsksNothing) {
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "10001", "loginType": 0}})");
    EXPECT_EQ(tourist_login(), "ok");
    auto calls = calls_of(kGuestLogin);
    ASSERT_EQ(calls.size(), 1u);
    auto record = AccountDriver::load_account_data();
    ASSERT_TRUE(record);
    // The request carries the device account as "1", the platform as "2" (0 for a tourist), a
    // drawn avatar number as "3" and a drawn name as "4". The avatar is checked as a range because
    // it is random.
    EXPECT_EQ(calls[0].get("1").to_string(), record->fast_account);
    EXPECT_EQ(calls[0].get("2").to_number(), 0);
    const double avatar = calls[0].get("3").to_number();
    EXPECT_TRUE(avatar >= 0 && avatar <= 15);
    EXPECT_FALSE(calls[0].get("4").to_string().empty());
    EXPECT_EQ(record->tourist_server_account, "10001");
    EXPECT_EQ(AppGlobals::instance().player_id(), "10001");
    EXPECT_EQ(AppGlobals::instance().login_platform(), 0);

    // The restart: a new driver reads the file and signs in without the server, offline too.
    RPC::get_instance().set_endpoint(std::nullopt);
    AppGlobals::instance().set_player_id("p1");
    EXPECT_EQ(tourist_login(), "ok");
    // Still one call in total, so the second login was answered from the file.
    EXPECT_EQ(calls_of(kGuestLogin).size(), 1u);
    EXPECT_EQ(AccountManager::getInstance().get_server_account(), "10001");
}

TEST_F(AccountTest, ANewServerAccountTakesItsHeadAndNameASecondLaterAnOldOneNothing) {
    struct Case {
        const char* login_type;
        bool fresh;
    };
    for (Case c : {Case{"0", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.login_type);
        engine::FileUtils::remove_file(account_path());
        // Both generations have to go: with the backup left, the driver would recover the account
        // of the case before and send no guest login.
        engine::FileUtils::remove_file(account_path() + ".bak");
        // The folder is one of the signs of a fresh account checked below, so it must not survive
        // from the first case.
        engine::FileUtils::remove_directory(data_dir_ + "head_cache");
        Player::getInstance().set_player_head_id("head_05");
        // No drawn name is this one: an old account keeping its name cannot pass by chance.
        Player::getInstance().set_player_nick_name("先前的名字");
        Player::getInstance().set_springsale_start_time(0);
        answer(kGuestLogin, std::string(R"({"errCode": 0, "result": {"guid": "42", "loginType": )") + c.login_type + "}}");
        ASSERT_EQ(tourist_login(), "ok");
        // The list holds the calls of both cases; the last one belongs to this login.
        const Value sent = calls_of(kGuestLogin).back();
        const int avatar = sent.get("3").to_int();
        EXPECT_EQ(Player::getInstance().get_player_head_id(), "head_05");  // not before the caller's profile load
        // Seventy frames are a little over a second, enough for the delayed head and name to be
        // set.
        step_frames(70);
        char head[32];
        // Avatars count from 0 and head pictures from 1 with two digits: avatar 9 gives "head_10",
        // and the range 0 to 15 gives head_01 to head_16.
        std::snprintf(head, sizeof head, "head_%02d", avatar + 1);
        EXPECT_EQ(Player::getInstance().get_player_head_id(), c.fresh ? head : "head_05");
        // Comparing the result with c.fresh tests both directions in one line: a new account must
        // have taken the name that was sent, an old one must not have.
        EXPECT_EQ(Player::getInstance().get_player_nick_name() == sent.get("4").to_string(), c.fresh);
        EXPECT_EQ(Player::getInstance().get_springsale_start_time() == now_, c.fresh);
        EXPECT_EQ(engine::FileUtils::is_directory(data_dir_ + "head_cache"), c.fresh);
    }
}

TEST_F(AccountTest, ALoginThatYieldsNoUsableAccountFailsAndStoresNothing) {
    const char* answers[] = {
        R"({"errCode": 3, "result": {"guid": "1"}})",          // refused
        R"({"errCode": 0, "result": {"loginType": 0}})",       // success without a guid
        R"({"errCode": 0, "result": {"guid": ""}})",
        R"({"errCode": 0, "result": {"guid": "../other"}})",   // not a file-safe id
        R"({"errCode": 0, "result": {"guid": {"x": 1}}})",
        R"(not json)",
    };
    for (const char* a : answers) {
        SCOPED_TRACE(a);
        answer(kGuestLogin, a);
        EXPECT_EQ(tourist_login(), "fail");
        // The record itself exists by now, because loading the driver writes the device account.
        // Only the server account stays empty, which is also why every round asks the server
        // again.
        EXPECT_EQ(AccountDriver::load_account_data()->tourist_server_account, "");
        EXPECT_EQ(AppGlobals::instance().player_id(), "p1");
    }
    // Here the call itself fails, unlike the answers above, which arrive and are then rejected.
    fail(kGuestLogin);
    EXPECT_EQ(tourist_login(), "fail");
}

TEST_F(AccountTest, TwoLoginTapsInOneFrameMakeOneAttempt) {
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "77", "loginType": 1}})");
    AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
    int ok = 0;
    AccountManager::getInstance().login([&] { ++ok; }, nullptr);
    // The first attempt is still waiting for its answer, so this call must not send a second
    // request. Its callback is dropped too, which is why ok stays at 1.
    AccountManager::getInstance().login([&] { ++ok; }, nullptr);
    settle();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(calls_of(kGuestLogin).size(), 1u);
}

TEST_F(AccountTest, BeforeAnyDriverIsLoadedALoginFailsAtOnce) {
    std::string outcome;
    AccountManager::getInstance().login([&] { outcome = "ok"; }, [&] { outcome = "fail"; });
    // No settle() comes before this check: without a driver the failure callback runs inside
    // login() itself.
    EXPECT_EQ(outcome, "fail");
    EXPECT_EQ(AccountManager::getInstance().get_server_account(), "");
}

TEST_F(AccountTest, ABrokenAccountFileFallsBackToItsPreviousGenerationThenToANewDeviceAccount) {
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "555", "loginType": 0}})");
    ASSERT_EQ(tourist_login(), "ok");
    // Kept for the end of the test, where a damaged file must lead to a different device account.
    const std::string device = AccountDriver::load_account_data()->fast_account;
    // The last write left a broken file; the generation before it is whole.
    auto whole = engine::FileUtils::read_file(account_path());
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path(), "local account_data = {fast_acc"));
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path() + ".bak", *whole));
    EXPECT_EQ(tourist_login(), "ok");
    // The backup supplied the account, so the server was not asked a second time.
    EXPECT_EQ(calls_of(kGuestLogin).size(), 1u);
    EXPECT_EQ(AccountManager::getInstance().get_server_account(), "555");

    // Three kinds of damage: nothing at all, a statement that is no account table, and a table
    // whose device account is a number instead of a text.
    const char* broken[] = {"", "return os.exit()", "local account_data = {fast_account = 5} return account_data"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path(), text));
        // With both generations broken there is nothing to fall back to, and a new device account
        // is the only way on. The login still ends in "ok" because the scripted server answer is
        // still in force.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path() + ".bak", text));
        EXPECT_EQ(tourist_login(), "ok");
        EXPECT_TRUE(logged("a new device account is made"));
        auto fresh = AccountDriver::load_account_data();
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh->fast_account, device);
    }
}

// One field of another type in both generations costs the device neither its proof nor its
// other accounts: that field reads as its default.
TEST_F(AccountTest, AFieldOfTheWrongTypeKeepsTheDeviceAccount) {
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "555", "loginType": 0}})");
    ASSERT_EQ(tourist_login(), "ok");
    const std::string whole = *engine::FileUtils::read_file(account_path());
    const std::string device = AccountDriver::load_account_data()->fast_account;
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    };
    // Each case swaps one field for a value of the wrong type. The field then reads as its
    // default, while the log names the field and what it held; a fraction such as 1.5 counts as
    // wrong too, since login_type is a whole number.
    const Case cases[] = {
        {"login_type = 0,", "login_type = 1.5,", "login_type holds 1.5, not a whole number"},
        {"login_type = 0,", "login_type = \"0\",", "login_type holds"},
        {"Yoki_server_account = \"\",", "Yoki_server_account = 5,", "Yoki_server_account holds number, not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Every case starts from the intact text, so the changes do not add up.
        std::string text = whole;
        const std::size_t at = text.find(c.from);
        // If the file were ever written in another layout the search would find nothing, and the
        // test would go on with an undamaged file; this stops it and prints the text.
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(c.from).size(), c.to);
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path(), text));
        // The backup gets the same change, so the result cannot come from a whole older
        // generation.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(account_path() + ".bak", text));
        EXPECT_EQ(tourist_login(), "ok");
        EXPECT_TRUE(logged(c.logged));
        EXPECT_FALSE(logged("a new device account is made"));
        // The call from the first login remains the only one: the server account was read from the
        // damaged file.
        EXPECT_EQ(calls_of(kGuestLogin).size(), 1u);
        EXPECT_EQ(AccountManager::getInstance().get_server_account(), "555");
        EXPECT_EQ(AccountDriver::load_account_data()->fast_account, device);
    }
}

TEST_F(AccountTest, DeviceIdsOfTheNativeUtilityComeBackUnchanged) {
    // A quote, a backslash and a line break all need escaping in the account file, so the id comes
    // back unchanged only if writing and reading agree on it.
    const std::string odd = "dev\"ice\\id\nline";
    JavaUtils::install(Value::record({{"get_device_id", Value(engine::ValueFunction([odd](const engine::Args&) {
                                           return Value(odd);
                                       }))},
                                      {"get_imei", Value(engine::ValueFunction([](const engine::Args&) {
                                           return Value("imei-7");
                                       }))}}));
    // Loading is enough here: the driver asks for the ids and stores them without a login.
    AccountManager::getInstance().load_driver(std::make_shared<AccountDriverTourist>());
    auto record = AccountDriver::load_account_data();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fast_account, odd);
    EXPECT_EQ(record->device_imei, "imei-7");
}

TEST_F(AccountTest, TheTouristDriverKeepsTheSocialAccountsOfTheFile) {
    auto social = std::make_shared<AccountDriverYoki>();
    AccountManager::getInstance().load_driver(social);
    // The copy supplies the device account and imei the driver has just made, so the file written
    // below still belongs to this device.
    AccountDriver::AccountData d = social->account_data();
    d.Yoki_server_account = "900";
    d.login_type = 2;
    ASSERT_TRUE(FileManipulator::getInstance().writeToFile(
        "account_data", "account_data",
        Value::record({{"tourist_server_account", ""}, {"Yoki_server_account", "900"}, {"MV_server_account", ""},
                       {"login_type", 2}, {"fast_account", d.fast_account}, {"device_imei", d.device_imei}})));
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "12", "loginType": 0}})");
    ASSERT_EQ(tourist_login(), "ok");
    auto record = AccountDriver::load_account_data();
    EXPECT_EQ(record->Yoki_server_account, "900");
    // A tourist login sends platform 0 but does not write it here, so the last social login type
    // stays at 2.
    EXPECT_EQ(record->login_type, 2);
    EXPECT_EQ(record->tourist_server_account, "12");
    EXPECT_EQ(record->fast_account, d.fast_account);
}

// A newer game's account file holds fields this one does not read (another login's account):
// the login's write keeps them as they were.
TEST_F(AccountTest, ALoginKeepsTheAccountFileFieldsANewerGameWrote) {
    auto tourist = std::make_shared<AccountDriverTourist>();
    AccountManager::getInstance().load_driver(tourist);
    AccountDriver::AccountData d = tourist->account_data();
    // Written while a driver is already loaded, so it takes effect only because tourist_login()
    // loads a new one that reads the file again.
    ASSERT_TRUE(FileManipulator::getInstance().writeToFile(
        "account_data", "account_data",
        Value::record({{"tourist_server_account", ""}, {"Yoki_server_account", ""}, {"MV_server_account", ""},
                       {"Zed_server_account", "77"}, {"login_type", 0}, {"fast_account", d.fast_account},
                       {"device_imei", d.device_imei}, {"login_history", Value::list({3, 0})}})));
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "12", "loginType": 0}})");
    ASSERT_EQ(tourist_login(), "ok");
    // The raw text is searched because the two extra fields, Zed_server_account and login_history,
    // are not among those this game reads. The first search shows that the login did rewrite the
    // file, without which the other two would prove nothing.
    const std::string text = *engine::FileUtils::read_file(account_path());
    EXPECT_NE(text.find("tourist_server_account = \"12\""), std::string::npos) << text;
    EXPECT_NE(text.find("Zed_server_account = \"77\""), std::string::npos) << text;
    EXPECT_NE(text.find("login_history = {"), std::string::npos) << text;
}

}  // namespace
