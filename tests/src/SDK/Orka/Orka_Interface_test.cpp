/*
 * Feeds login and wake-up results into the platform interface as the native side would, and checks
 * who receives them and what they do to the account, the start scene and the popups. The fixture
 * loads a tourist driver and replaces the start scene with two lambdas, one that says whether it
 * runs and one that counts restarts. A wake-up takes effect only over the following frames, so the
 * tests step frames before they look. Whether a driver is still listening is found out by sending
 * it one more wake-up.
 */
#include "SDK/Orka/Orka_Interface.h"

#include <gtest/gtest.h>

#include "SDK/Orka/Orka_Platform_Marlo.h"
#include "SDK/Orka/Orka_Platform_Yoki.h"
#include "SDK/Orka/SDKUtil.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "core/AccountDriverTourist.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

namespace {

// The driver, the start scene hooks and the login platform are process-wide, so whatever a test
// sets in them is undone in TearDown.
class OrkaTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // With no endpoint the RPC layer has no server to talk to; this is set before init().
        RPC::get_instance().set_endpoint(std::nullopt);
        RPC::get_instance().init();
        Orka_Interface::set_start_scene({[this] { return start_scene_running_; }, [this] { ++restarts_; }});
        driver_ = std::make_shared<AccountDriverTourist>();
        AccountManager::getInstance().load_driver(driver_);
    }
    // The start scene hooks capture this fixture, so they must be replaced before it is destroyed.
    // The driver is unloaded first.
    void TearDown() override {
        AccountManager::getInstance().load_driver(nullptr);
        Orka_Interface::set_start_scene({});
        AppGlobals::instance().set_login_platform(std::nullopt);
        UiTest::TearDown();
    }
    // Null both when no layer is open and when the top layer is of another type.
    CommonPopupLayer* popup() const { return dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer()); }
    std::shared_ptr<AccountDriverTourist> driver_;
    bool start_scene_running_ = false;
    int restarts_ = 0;
};

TEST_F(OrkaTest, TheLastWrapperMadeOrSetReceivesTheResults) {
    std::vector<std::string> seen;
    Orka_Platform_Yoki first;
    first.setLoginCallback([&](int p, int code, const std::string&) { seen.push_back("first"); });
    Orka_Platform_Marlo second;  // its construction resets the callbacks
    Orka_Interface::on_login(ePlatform_Yoki, eFlag_Succ, "");
    // The first wrapper loses its callback merely because a second one was constructed, even for a
    // result of its own platform.
    EXPECT_TRUE(seen.empty());
    second.setLoginCallback([&](int p, int code, const std::string&) { seen.push_back("second"); });
    Orka_Interface::on_login(ePlatform_Marlo, eFlag_Succ, "");
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
}

TEST_F(OrkaTest, WakeUpsActByTheirFlag) {
    struct Case {
        int platform;
        int flag;
        bool start_scene_running;
        int restarts;
        bool logged_out;
    };
    // A plain success or refresh changes nothing. A URL login restarts the start scene only while
    // that scene runs. A needed login logs out in both rows, but restarts only for the named
    // platform, and does so although the start scene is not running.
    const Case cases[] = {
        {ePlatform_Yoki, eFlag_Succ, true, 0, false},         {ePlatform_Yoki, eFlag_AccountRefresh, true, 0, false},
        {ePlatform_Yoki, eFlag_UrlLogin, false, 0, false},    {ePlatform_Yoki, eFlag_UrlLogin, true, 1, false},
        {ePlatform_None, eFlag_NeedLogin, false, 0, true},    {ePlatform_Marlo, eFlag_NeedLogin, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + " " + std::to_string(c.flag));
        // A fresh driver for each row, because a row that logs out leaves one that no longer
        // reacts and would spoil the rows after it.
        AccountManager::getInstance().load_driver(driver_ = std::make_shared<AccountDriverTourist>());
        restarts_ = 0;
        start_scene_running_ = c.start_scene_running;
        Orka_Interface::on_wakeup(c.platform, c.flag, "");
        step_frames(10);
        EXPECT_EQ(restarts_, c.restarts);
        // A logged-out driver's wake-up poll is stopped: a further wake-up is not acted on.
        start_scene_running_ = true;
        Orka_Interface::on_wakeup(ePlatform_Yoki, eFlag_UrlLogin, "");
        step_frames(10);
        // The probe adds one restart if the driver still listens: the URL login row with a running
        // scene goes from 1 to 2, while the Marlo row stays at 1 after its logout.
        EXPECT_EQ(restarts_, c.restarts + (c.logged_out ? 0 : 1));
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST_F(OrkaTest, TheSwitchQuestionNamesBothPlatformsAndShowsOnce) {
    struct Case {
        std::optional<int> signed_in;
        int woken;
        const char* title;
        const char* text;
    };
    // The title depends on whether the two platforms differ. Signed in as 2 and woken by Yoki
    // gives the same platform twice, hence the title about another account; a guest or an unknown
    // sign-in gets the title about another platform.
    const Case cases[] = {
        {0, ePlatform_Marlo, "异平台提示", "此Marlo账号与当前游戏登录的游客账号\n不一致，是否切换账号？"},
        {2, ePlatform_Yoki, "异账号提示", "此Yoki账号与当前游戏登录的Yoki账号\n不一致，是否切换账号？"},
        {std::nullopt, ePlatform_Yoki, "异平台提示", "此Yoki账号与当前游戏登录的未知账号\n不一致，是否切换账号？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        AppGlobals::instance().set_login_platform(c.signed_in);
        Orka_Interface::on_wakeup(c.woken, eFlag_NeedSelectAccount, "");
        step_frames(30);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->text_title()->string(), c.title);
        EXPECT_EQ(popup()->text_word()->string(), c.text);
        // The question must not be stacked again by later polls, so the number of layers is
        // compared after 30 more frames.
        const std::size_t open = LayerManager::getInstance().size();
        step_frames(30);
        EXPECT_EQ(LayerManager::getInstance().size(), open);
        popup()->close_self();
        step_frames(60);
    }
}

TEST_F(OrkaTest, SwitchingLogsOutAndRestartsTheStartSceneStayingChangesNothing) {
    for (bool switch_account : {false, true}) {
        SCOPED_TRACE(switch_account);
        AccountManager::getInstance().load_driver(driver_ = std::make_shared<AccountDriverTourist>());
        restarts_ = 0;
        Orka_Interface::on_wakeup(ePlatform_Yoki, eFlag_NeedSelectAccount, "");
        step_frames(30);
        CommonPopupLayer* p = popup();
        ASSERT_NE(p, nullptr);
        // The popup's main button switches the account and its second button stays.
        ButtonWrap* button = switch_account ? p->get_button() : p->second_button();
        ASSERT_NE(button, nullptr);
        tap(button->getImage());
        step_frames(60);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(restarts_, switch_account ? 1 : 0);
        start_scene_running_ = true;
        Orka_Interface::on_wakeup(ePlatform_Yoki, eFlag_UrlLogin, "");
        // Both ways end at 1 for different reasons: staying has 0 restarts and the probe adds one,
        // switching already has 1 and the probe adds none.
        step_frames(10);
        // Staying: the driver still acts on wake-ups. Switching: the old driver hears nothing more.
        EXPECT_EQ(restarts_, 1);
        start_scene_running_ = false;
    }
}

TEST_F(OrkaTest, TheNativeTestHookShowsItsTextsInALogPopupThatItsButtonCloses) {
    // The login and pay hooks take the same pair of strings but open nothing; the popup belongs to
    // the test hook alone.
    SDKUtil::_login_callback("a", "b");
    SDKUtil::_pay_callback("a", "b");
    EXPECT_EQ(popup(), nullptr);
    SDKUtil::_test_callback("支付回调", "code=0");
    step_frames(30);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->text_title()->string(), "支付回调");
    EXPECT_EQ(popup()->text_get()->string(), "enter");
    tap(popup()->get_button()->getImage());
    step_frames(60);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
