#include "core/AccountDriverSocial.h"

#include <gtest/gtest.h>

#include "SDK/Orka/OrkaJava.h"
#include "SDK/Orka/Orka_Interface.h"
#include "core/AccountDriverMarlo.h"
#include "core/AccountDriverYoki.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/NativeSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/ScriptedRpc.h"

using engine::Value;

namespace {

constexpr const char* kGuestLogin = "account/guestLogin";
// Scripted in SetUp for all tests, because the SDK login starts only once this request is
// answered.
constexpr const char* kProbe = "message/getTimestamp";

class SocialLoginTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        AppGlobals::instance().set_login_platform(std::nullopt);
        answer(kProbe, R"({"errCode": 0, "result": 1800000000})");
        AccountDriver::set_social_head([this] { ++social_heads_; });
    }
    // The social head callback captures this fixture and the driver sits in a singleton, so both
    // are dropped before the fixture goes; otherwise they would outlast the test.
    void TearDown() override {
        AccountDriver::set_social_head(nullptr);
        AccountManager::getInstance().load_driver(nullptr);
        ScriptedRpcTest::TearDown();
    }
    // The argument is raw JSON and becomes the value of the "orka" key, so it must be a complete
    // object. The file has to be written before the login that is to read it.
    void settings(const std::string& orka) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + NativeSettings::kFileName,
                                                         "{\"orka\": " + orka + "}"));
    }
    std::shared_ptr<AccountDriverSocial> make(bool chat_app) {
        if (chat_app) return std::make_shared<AccountDriverMarlo>();
        return std::make_shared<AccountDriverYoki>();
    }
    // The callbacks append instead of assigning, so an attempt that reports twice shows up as
    // "fail;fail;" or "fail;ok;".
    void start(const std::shared_ptr<AccountDriverSocial>& driver) {
        AccountManager::getInstance().load_driver(driver);
        AccountManager::getInstance().login([this] { outcomes_ += "ok;"; }, [this] { outcomes_ += "fail;"; });
    }
    // Puts an account on disk as an earlier session would have left it. Loading the driver fills
    // its account data, the copy gets the new id in the field of its platform, and the driver is
    // unloaded before the file is written, so that the load in start() finds the new record.
    void store_account(const std::shared_ptr<AccountDriverSocial>& driver, bool chat_app, const std::string& id) {
        AccountManager::getInstance().load_driver(driver);
        AccountDriver::AccountData d = driver->account_data();
        (chat_app ? d.MV_server_account : d.Yoki_server_account) = id;
        AccountManager::getInstance().load_driver(nullptr);
        ASSERT_TRUE(write_record(d));
    }
    static bool write_record(const AccountDriver::AccountData& d) {
        // A minimal driver gives access to the saving code without a login. The const_cast is
        // allowed because w itself is not const; only the accessor returns a const reference.
        struct Writer : AccountDriver {
            void login(Callback, Callback) override {}
            std::string get_server_account() const override { return ""; }
        } w;
        const_cast<AccountDriver::AccountData&>(w.account_data()) = d;
        return w.save_account_data();
    }
    std::string outcomes_;
    int social_heads_ = 0;
};

struct Case {
    const char* name;
    bool chat_app;
    const char* orka;          // the stand-in's settings
    bool online;
    const char* stored;        // the platform's stored account, "" none
    const char* server;        // guestLogin's answer, nullptr: refused
    const char* outcome;
    const char* sdk_call;      // the SDK login started, nullptr: none
    // Compared with stored, this also tells whether a server login must have succeeded: a
    // different value means one request was sent and accepted.
    const char* account_after;
};

TEST_F(SocialLoginTest, EachOutcomeOfTheStandInEndsTheAttemptOnce) {
    const Case cases[] = {
        {"offline with a stored account", false, R"({"yoki": {"installed": true}})", false, "900", nullptr, "ok;",
         nullptr, "900"},
        {"offline without one", false, R"({"yoki": {"installed": true}})", false, "", nullptr, "fail;", nullptr, ""},
        {"no bridge", false, R"({"present": false})", true, "", nullptr, "fail;", nullptr, ""},
        {"messenger signs in", false, R"({"yoki": {"installed": true, "open_id": "y-1"}})", true, "",
         R"({"errCode": 0, "result": {"guid": "31", "loginType": 0}})", "ok;", "OrkaJava YokiLogin", "31"},
        {"messenger not installed", false, "{}", true, "", nullptr, "fail;", "OrkaJava YokiLogin", ""},
        {"no open id in the login record", false, R"({"yoki": {"installed": true}})", true, "",
         R"({"errCode": 0, "result": {"guid": "31", "loginType": 0}})", "fail;", "OrkaJava YokiLogin", ""},
        {"server refuses", false, R"({"yoki": {"installed": true, "open_id": "y-1"}})", true, "", nullptr, "fail;",
         "OrkaJava YokiLogin", ""},
        {"chat app: player cancels", true, R"({"marlo": {"installed": true, "flag": 2002, "open_id": "m-1"}})", true,
         "", R"({"errCode": 0, "result": {"guid": "8", "loginType": 1}})", "fail;", "OrkaJava MarloLogin", ""},
        {"chat app not installed: QR login", true, R"({"marlo": {"qr_flag": 0, "open_id": "m-2"}})", true, "",
         R"({"errCode": 0, "result": {"guid": "8", "loginType": 1}})", "ok;", "OrkaJava MarloLoginQR", "8"},
        {"no settings file: QR login fails", true, "", true, "", nullptr, "fail;", "OrkaJava MarloLoginQR", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings of the case before must not linger, since one case needs the file to be
        // absent, which is not the same as an empty object.
        engine::FileUtils::remove_file(data_dir_ + NativeSettings::kFileName);
        if (*c.orka) settings(c.orka);
        auto driver = make(c.chat_app);
        store_account(driver, c.chat_app, c.stored);
        RPC::get_instance().set_endpoint(c.online ? std::optional<std::string>("http://game.test/interface.php")
                                                  : std::nullopt);
        // The script is set anew in both branches, because the answer given for an earlier case
        // would otherwise stay in force.
        if (c.server) answer(kGuestLogin, c.server);
        else fail(kGuestLogin);
        // Calls and log lines pile up over the cases, so each case looks only at what came after
        // these two counts.
        const std::size_t logins_before = calls_of(kGuestLogin).size();
        const std::size_t logs_before = log_lines().size();
        outcomes_.clear();
        AppGlobals::instance().set_login_platform(std::nullopt);
        start(driver);
        // Five seconds is beyond the chat app's limit, which the next test sees pass within four,
        // so a second callback would have had time to arrive.
        step_frames(60 * 5);
        EXPECT_EQ(outcomes_, c.outcome);
        EXPECT_EQ(driver->get_server_account(), c.account_after);
        // A line counts only if it holds both words, so other bridge calls are not taken for a
        // login.
        bool sdk = false;
        for (std::size_t i = logs_before; i < log_lines().size(); ++i)
            sdk = sdk || (log_lines()[i].find("OrkaJava") != std::string::npos &&
                          log_lines()[i].find("Login") != std::string::npos);
        EXPECT_EQ(sdk, c.sdk_call != nullptr);
        if (c.sdk_call) {
            EXPECT_TRUE(logged(c.sdk_call));
        }
        // The same number is expected in three places: the global login platform, parameter "2" of
        // the guest login and the stored login_type.
        const int platform = c.chat_app ? 1 : 2;
        if (std::string(c.outcome) == "ok;") {
            EXPECT_EQ(AppGlobals::instance().login_platform(), platform);
        }
        auto logins = calls_of(kGuestLogin);
        // For example, "messenger signs in" goes from no account to "31" and is checked here,
        // while "offline with a stored account" has "900" before and after and is skipped. The
        // count is asserted first because back() needs a call to exist.
        if (std::string(c.account_after) != c.stored) {
            ASSERT_EQ(logins.size(), logins_before + 1);
            EXPECT_EQ(logins.back().get("2").to_number(), platform);
            EXPECT_EQ(AccountDriver::load_account_data()->login_type, platform);
            EXPECT_EQ(AppGlobals::instance().player_id(), c.account_after);
        }
    }
}

TEST_F(SocialLoginTest, TheChatAppsLimitGivesOneFailureAndDropsALateServerAnswer) {
    settings(R"({"marlo": {"installed": true, "open_id": "m-3"}})");
    // A held request stays open until the test completes it by hand, which lets the attempt run
    // out of time while the server is still silent.
    hold(kGuestLogin);
    auto driver = make(true);
    start(driver);
    step_frames(60 * 2);  // the SDK answered, the server login is out
    ASSERT_EQ(held_sessions().size(), 1u);
    // Neither callback has run yet, so the failure seen after the next two seconds comes from the
    // limit and not from the SDK step.
    EXPECT_EQ(outcomes_, "");
    step_frames(60 * 2);
    EXPECT_EQ(outcomes_, "fail;");
    // The late answer is a valid success with an account in it. It has to be ignored completely:
    // no second callback, no stored id and no social head.
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS,
                                         R"({"errCode": 0, "result": {"guid": "66", "loginType": 0}})");
    step_frames(60);
    EXPECT_EQ(outcomes_, "fail;");
    EXPECT_EQ(driver->get_server_account(), "");
    EXPECT_EQ(social_heads_, 0);
}

TEST_F(SocialLoginTest, AChatAppThatNeverAnswersFailsAtTheThirtiethPoll) {
    settings(R"({"marlo": {"installed": true, "answers": false}})");
    auto driver = make(true);
    start(driver);
    step_frames(6);  // the probe's answer: the SDK login starts
    int polls = 0;
    while (outcomes_.empty() && polls < 40) {
        // Each step is as long as one poll interval, so counting steps counts polls.
        engine::Director::instance().step(AccountDriverSocial::kLoginPollInterval);
        ++polls;
    }
    EXPECT_EQ(outcomes_, "fail;");
    // One poll either way is allowed, since the six frames before the loop may already have used
    // up part of an interval. The bound of 40 in the loop keeps a login that never ends from
    // hanging the test.
    EXPECT_NEAR(polls, AccountDriverMarlo::kPollLimit, 1);
    step_frames(60 * 4);
    EXPECT_EQ(outcomes_, "fail;");
}

TEST_F(SocialLoginTest, ASdkAnswerForAnotherPlatformFails) {
    settings(R"({"yoki": {"installed": true, "answers": false}})");
    auto driver = make(false);
    start(driver);
    step_frames(12);
    // The flag reports success, but the platform is not the one this driver is waiting for, so the
    // attempt must fail before any guest login is sent.
    Orka_Interface::on_login(ePlatform_Marlo, eFlag_Succ, "");
    step_frames(12);
    EXPECT_EQ(outcomes_, "fail;");
    EXPECT_TRUE(calls_of(kGuestLogin).empty());
}

TEST_F(SocialLoginTest, UnloadingTheDriverStopsItsLoginPoll) {
    settings(R"({"yoki": {"installed": true, "answers": false}})");
    auto driver = make(false);
    start(driver);
    step_frames(12);
    // The local shared_ptr keeps the driver object alive after it is unloaded. That makes it
    // possible to send the answer both through the interface and straight to the driver, and to
    // see that neither path wakes the old attempt.
    AccountManager::getInstance().load_driver(nullptr);
    Orka_Interface::on_login(ePlatform_Yoki, eFlag_Succ, "");
    driver->on_orka_login(ePlatform_Yoki, eFlag_Succ, "");
    step_frames(60);
    // An empty text means not even a failure was reported: an unloaded driver drops its callbacks.
    EXPECT_EQ(outcomes_, "");
    EXPECT_TRUE(calls_of(kGuestLogin).empty());
}

TEST_F(SocialLoginTest, AfterASocialLoginTheBridgeGivesThatAppsProfile) {
    settings(R"({"yoki": {"installed": true, "open_id": "y-9", "nickname": "小柚", "head_url": "http://pic.test/9"}})");
    answer(kGuestLogin, R"({"errCode": 0, "result": {"guid": "909", "loginType": 1}})");
    start(make(false));
    step_frames(60);
    ASSERT_EQ(outcomes_, "ok;");
    EXPECT_EQ(social_heads_, 1);
    // Name and picture address come from the settings written above, so they show that the bridge
    // answers for the app that was logged in.
    auto [nick, head] = OrkaJava::bridge()->getUserInfoRocord();
    EXPECT_EQ(nick, "小柚");
    EXPECT_EQ(head, "http://pic.test/9");
    EXPECT_EQ(OrkaJava::bridge()->getLoginRecord(), R"({"platform":2,"open_id":"y-9"})");
}

TEST_F(SocialLoginTest, AMissingCallbackWritesItsConsoleLine) {
    settings(R"({"yoki": {"installed": false}})");
    AccountManager::getInstance().load_driver(make(false));
    // With no callbacks given, the failure must neither crash nor pass silently; the console line
    // is the only trace of it.
    AccountManager::getInstance().login(nullptr, nullptr);
    step_frames(60);
    EXPECT_TRUE(logged("Orka Yoki Login Failure"));
}

}  // namespace
