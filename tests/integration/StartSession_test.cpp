// The application shell against the game server of our own on a loopback port: the start
// scene's update check, the tourist start, the hub, a login with the server down, and the
// settings panel's nickname.
#include <gtest/gtest.h>

#include "SDK/Orka/Orka_Interface.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/SettingLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/HomeScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/TutorialManager.h"
#include "core/AccountDriver.h"
#include "core/AccountManager.h"
#include "core/NativeSettings.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/TradeManager.h"
#include "core/WarnStrFunc.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "main/TouchScript.h"
#include "main/UiInspector.h"
#include "support/LoopbackServer.h"
#include "support/ProfileTest.h"

namespace {

class StartSessionTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        server_.start();
        RPC::get_instance().init();
        TradeManager::getInstance().start();
        RemoteArchiveManager::getInstance().clear();
        // A player past the tutorial: a new one is led from the start scene into level 1.
        TutorialManager::get_instance().start();
        TutorialManager::get_instance().record_all_done();
    }
    void TearDown() override {
        TradeManager::getInstance().start();
        RemoteArchiveManager::getInstance().clear();
        AccountManager::getInstance().load_driver(nullptr);
        HomeScene::set_auto_login(0);
        AppGlobals::instance().set_login_platform(std::nullopt);
        RPC::get_instance().set_endpoint(std::nullopt);
        server_.stop();
        ProfileTest::TearDown();
    }
    bool wait_until(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            engine::HttpClient::instance().wait(5);
            engine::Director::instance().step(1.0 / 30);
        }
        return done();
    }
    int requests(const std::string& route) { return server_.requests(route); }
    // One line of a session script, played now.
    void play(const std::string& line) {
        std::string error;
        auto script = TouchScript::parse("0 " + line + "\n", "script", error);
        ASSERT_TRUE(script) << error;
        ASSERT_TRUE(script->feed(0, error)) << error;
    }
    // The settings panel's name box tapped, the text typed after the name, and Return.
    void type_name(const std::string& text) {
        play("tap " + std::string(SettingLayer::kEditBoxName));
        play("text " + text);
        play("key return");
    }
    static HomeScene* home() { return dynamic_cast<HomeScene*>(engine::Director::instance().running_scene()); }
    static bool hub_runs() { return dynamic_cast<ExternalScene*>(engine::Director::instance().running_scene()); }
    static std::string top_toast() {
        auto* toast = dynamic_cast<WarningLayer*>(LayerManager::getInstance().get_top_layer());
        return toast ? toast->text_warning()->string() : "";
    }
    // A new start scene, run until its start button shows.
    void start_scene_ready() {
        engine::Director::instance().run_with_scene(HomeScene::create().get());
        ASSERT_TRUE(wait_until([] { return home() && home()->buttons_shown(); }));
    }
    // Signs in by the start button and waits for the hub.
    void start_as_guest() {
        start_scene_ready();
        start_as_guest_from_here();
    }
    // The start button of the running start scene, then the hub.
    void start_as_guest_from_here() {
        play("tap button_guest");
        ASSERT_TRUE(wait_until(hub_runs)) << UiInspector::names_on_screen();
    }

    testenv::LoopbackServer server_;
};

TEST_F(StartSessionTest, TheStartButtonWaitsForTheUpdateCheckThenOneGuestLoginLeadsToTheHub) {
    engine::Director::instance().run_with_scene(HomeScene::create().get());
    ASSERT_TRUE(wait_until([] { return home() && home()->band_shown(); }));
    EXPECT_FALSE(home()->buttons_shown()) << "the start button shows before the update check has answered";
    ASSERT_TRUE(wait_until([] { return home()->buttons_shown(); }));
    EXPECT_FALSE(home()->band_shown());

    const auto button = UiInspector::find("button_guest");
    ASSERT_TRUE(button);
    play("tap button_guest");
    // A second touch where the button was meets the login's mask.
    play("down " + std::to_string(button->centre.x) + " " + std::to_string(button->centre.y));
    play("up " + std::to_string(button->centre.x) + " " + std::to_string(button->centre.y));
    ASSERT_TRUE(wait_until(hub_runs));
    EXPECT_EQ(requests("account/2007"), 1);
    EXPECT_FALSE(AppGlobals::instance().player_id().empty());
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool(HomeScene::kHomeSceneInKey));
    EXPECT_EQ(top_toast(), "") << "a tourist login shows no toast on the hub";
    const std::string account = AppGlobals::instance().player_id();

    // An account switch starts again from the logo; the device's account needs no server login.
    start_as_guest();
    EXPECT_EQ(requests("account/2007"), 1);
    EXPECT_EQ(AppGlobals::instance().player_id(), account);
}

TEST_F(StartSessionTest, ALoginWithTheServerDownShowsTheToastAndTheButtonAgainAndARetryWorks) {
    start_scene_ready();
    server_.stop();
    play("tap button_guest");
    ASSERT_TRUE(wait_until([] { return top_toast() == HomeScene::kLoginFailed; }));
    EXPECT_TRUE(home()->buttons_shown());
    EXPECT_FALSE(home()->band_shown());

    server_.start();
    play("tap button_guest");
    ASSERT_TRUE(wait_until(hub_runs));
    EXPECT_EQ(requests("account/2007"), 1);
}

// The developer's way to a social login: the start scene signs in through the platform's driver
// by itself, with no button, as the SDK stand-in's settings answer.
TEST_F(StartSessionTest, ASocialAutoLoginSignsInThroughItsDriverOrShowsTheToastAndTheTouristButton) {
    struct Case {
        int platform;
        const char* orka;
        bool signs_in;
    };
    const Case cases[] = {
        {2, R"({"yoki": {"installed": true, "open_id": "yoki-open-7"}})", true},
        {1, R"({"marlo": {"installed": true, "open_id": "marlo-open-7"}})", true},
        {2, R"({"yoki": {"installed": false}})", false},
        {1, R"({"marlo": {"installed": true, "flag": 2002}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orka);
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
                                                         std::string(R"({"orka": )") + c.orka + "}"));
        AppGlobals::instance().set_login_platform(std::nullopt);
        HomeScene::set_auto_login(c.platform);
        const int logins = requests("account/2007");
        engine::Director::instance().run_with_scene(HomeScene::create().get());
        ASSERT_TRUE(wait_until([] { return home() != nullptr; }));
        if (!c.signs_in) {
            ASSERT_TRUE(wait_until([] { return top_toast() == HomeScene::kLoginFailed; }));
            EXPECT_TRUE(home()->buttons_shown()) << "the tourist's button is the way on";
            EXPECT_EQ(requests("account/2007"), logins) << "no server login after a failed SDK login";
            continue;
        }
        ASSERT_TRUE(wait_until(hub_runs)) << UiInspector::names_on_screen();
        EXPECT_EQ(requests("account/2007"), logins + 1);
        EXPECT_EQ(AppGlobals::instance().login_platform(), c.platform);
        const auto account = AccountDriver::load_account_data();
        ASSERT_TRUE(account);
        EXPECT_EQ(account->login_type, c.platform);
        EXPECT_EQ(c.platform == 2 ? account->Yoki_server_account : account->MV_server_account,
                  AppGlobals::instance().player_id());
        bool told = false;
        for (const auto& child : engine::Director::instance().running_scene()->children())
            if (auto* toast = dynamic_cast<WarningLayer*>(child.get())) told = told || toast->text_warning()->string() == HomeScene::kLoginSucceeded;
        EXPECT_TRUE(told) << "the hub shows no \"" << HomeScene::kLoginSucceeded << "\"";
    }
}

// The SDK's wake-ups that end the signed-in account (a social platform's "needs a login", the
// switch question answered "切换") log out and lead from the hub to a new start scene, where the
// player signs in anew; "不切换" and a tourist's "needs a login" leave the hub running.
TEST_F(StartSessionTest, AWakeUpThatEndsTheAccountLeadsFromTheHubToANewStartScene) {
    struct Case {
        const char* what;
        int platform;
        int flag;
        bool switch_account;  // the answer to the switch question
        bool restarts;
    };
    // In this order: a logout without a restart stops the wake-up poll until the next login.
    const Case cases[] = {
        {"switch question, stay", ePlatform_Yoki, eFlag_NeedSelectAccount, false, false},
        {"messenger needs a login", ePlatform_Yoki, eFlag_NeedLogin, false, true},
        {"chat app needs a login", ePlatform_Marlo, eFlag_NeedLogin, false, true},
        {"switch question, switch", ePlatform_Marlo, eFlag_NeedSelectAccount, true, true},
        {"tourist needs a login", ePlatform_None, eFlag_NeedLogin, false, false},
    };
    start_as_guest();
    const std::string account = AppGlobals::instance().player_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orka_Interface::on_wakeup(c.platform, c.flag, "");
        if (c.flag == eFlag_NeedSelectAccount) {
            CommonPopupLayer* question = nullptr;
            ASSERT_TRUE(wait_until([&] {
                question = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
                return question && question->second_button();
            }));
            const engine::Node* button = (c.switch_account ? question->get_button() : question->second_button())->getImage();
            const engine::Vec2 at = button->convert_to_world_space(
                engine::Vec2(button->content_size().width / 2, button->content_size().height / 2));
            play("down " + std::to_string(at.x) + " " + std::to_string(at.y));
            play("up " + std::to_string(at.x) + " " + std::to_string(at.y));
        }
        if (!c.restarts) {
            wait_until([] { return false; }, 30);
            EXPECT_TRUE(hub_runs());
            continue;
        }
        ASSERT_TRUE(wait_until([] { return home() && home()->buttons_shown(); })) << UiInspector::names_on_screen();
        start_as_guest_from_here();
        EXPECT_EQ(AppGlobals::instance().player_id(), account);
    }
}

// The same during the login itself: the login's answer no longer counts, and instead of its mask
// staying up for good a new start scene offers the start button again.
TEST_F(StartSessionTest, AWakeUpThatEndsTheAccountDuringTheLoginGivesANewStartScene) {
    start_scene_ready();
    HomeScene* first = home();
    play("tap button_guest");
    Orka_Interface::on_wakeup(ePlatform_Yoki, eFlag_NeedLogin, "");
    ASSERT_TRUE(wait_until([&] { return home() && home() != first && home()->buttons_shown(); }))
        << UiInspector::names_on_screen();
    start_as_guest_from_here();
    EXPECT_FALSE(AppGlobals::instance().player_id().empty());
}

TEST_F(StartSessionTest, ANicknameTypedInTheSettingsIsSavedAndSentAndAFilteredOneChangesNothing) {
    start_as_guest();
    wait_until([] { return false; }, 45);  // the new account's own name and avatar come 1 s later
    Player::getInstance().set_player_nick_name("糖果");
    const std::string old_name = "糖果";
    auto panel = SettingLayer::create();
    LayerManager::getInstance().add_layer_to_scene(panel.get());
    ASSERT_TRUE(wait_until([&] { return panel->edit_box() != nullptr; }));

    // Typed text goes on after the current name.
    ASSERT_TRUE(WarnStrFunc::getInstance().isWarningInPutStr(old_name + "客服"));
    type_name("客服");
    wait_until([] { return false; }, 20);
    EXPECT_EQ(requests("account/2010"), 0);
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), old_name);
    EXPECT_EQ(panel->edit_box()->text(), old_name);

    type_name("小王子");
    ASSERT_TRUE(wait_until([] { return top_toast() == SettingLayer::kNameSaved; }));
    // The server's log line may come a little after its answer.
    EXPECT_TRUE(wait_until([&] { return requests("account/2010") == 1; }, 200));
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), "糖果小王子");
    sign_in_again();
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), "糖果小王子") << "the name is not in the saved profile";
}

// A chat app's nickname may be longer than the box lets the player type: a touch on the box and
// Return, with nothing typed, must not cut it and send the stump as a new name.
TEST_F(StartSessionTest, ANameLongerThanTheBoxTakesStaysWholeWhenConfirmedUnchanged) {
    start_as_guest();
    wait_until([] { return false; }, 45);  // the new account's own name and avatar come 1 s later
    const std::string long_name = "Alexander 糖果小能手的糖果小能手";
    Player::getInstance().set_player_nick_name(long_name);
    auto panel = SettingLayer::create();
    LayerManager::getInstance().add_layer_to_scene(panel.get());
    ASSERT_TRUE(wait_until([&] { return panel->edit_box() != nullptr; }));
    EXPECT_EQ(panel->edit_box()->text(), long_name);
    EXPECT_LE(panel->edit_box()->content_size().width,
              panel->widget("node/image_dia/panel_info/image_name_dia")->content_size().width)
        << "the name is drawn past its frame";
    type_name("x");
    wait_until([] { return false; }, 20);
    EXPECT_EQ(requests("account/2010"), 0);
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), long_name);
    EXPECT_EQ(panel->edit_box()->text(), long_name);
}

// Backspace takes back a typed character; the gift-code dialog opened over the panel ends the
// name's edit, so what the player types next (a code, before a touch on the code's field) and
// Return never go into the name beneath it.
TEST_F(StartSessionTest, TheNameBoxTakesBackspaceAndGivesUpTheKeyboardToADialogAboveIt) {
    start_as_guest();
    wait_until([] { return false; }, 45);
    Player::getInstance().set_player_nick_name("糖果");
    auto panel = SettingLayer::create();
    LayerManager::getInstance().add_layer_to_scene(panel.get());
    ASSERT_TRUE(wait_until([&] { return panel->edit_box() != nullptr; }));
    play("tap " + std::string(SettingLayer::kEditBoxName));
    play("text 小王子");
    play("key delete");
    EXPECT_EQ(panel->edit_box()->text(), "糖果小王");
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), panel.get()) << "Backspace in the box closed the panel";
    play("tap button_cdkey");
    ASSERT_TRUE(wait_until([] { return LayerManager::getInstance().get_top_layer_name() == std::optional<std::string>("CdkeyLayer"); }));
    play("text K7Q");
    play("key return");
    EXPECT_TRUE(wait_until([&] { return requests("account/2010") == 1; }, 200));
    wait_until([] { return false; }, 20);
    EXPECT_EQ(requests("account/2010"), 1);
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), "糖果小王");
    EXPECT_EQ(panel->edit_box()->text(), "糖果小王");
}

}  // namespace
