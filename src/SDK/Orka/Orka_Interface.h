#pragma once
#include <functional>
#include <optional>
#include <string>

// SDK platform numbers; the same numbers as LOGIN_PLATFROM and the server login's account type.
enum ePlatform { ePlatform_None = 0, ePlatform_Marlo = 1, ePlatform_Yoki = 2 };

// Result codes the SDK reports with a login or wake-up result. A login succeeds only with
// eFlag_Succ; the wake-up codes are acted on by the drivers' wake-up poll.
enum CallbackFlag {
    eFlag_Succ = 0,
    eFlag_NotInWhiteList = -3,
    eFlag_Local_Invalid = -2,
    eFlag_MV_NotInstall = 2000,
    eFlag_MV_NotSupportApi = 2001,
    eFlag_MV_UserCancel = 2002,
    eFlag_MV_LoginFail = 2004,
    eFlag_NeedLogin = 3001,
    eFlag_UrlLogin = 3002,
    eFlag_NeedSelectAccount = 3003,
    eFlag_AccountRefresh = 3004,
};

// The login drivers' door to the publisher's login SDK (the OrkaJava bridge). The login and
// wake-up callbacks are one pair for the whole process: constructing any wrapper resets both to
// do-nothing callbacks and the last setter wins, so a late SDK answer reaches whichever driver
// set them last. Native code reports through the class functions on_login and on_wakeup.
//
//   Orka_Platform_Yoki api;
//   api.setLoginCallback([](int platform, int code, const std::string&) { ... });
//   api.login();   // the result arrives later through Orka_Interface::on_login
class Orka_Interface {
public:
    using Callback = std::function<void(int platform, int ret_code, const std::string& info)>;

    Orka_Interface();
    virtual ~Orka_Interface() = default;

    virtual void login() {}
    virtual void login_QR() {}
    // Logs the SDK out when the bridge is present.
    void logout();
    void setLoginCallback(Callback callback);
    void setWakeupCallback(Callback callback);
    // The open_id of the SDK's last login record; nothing when the record is missing, is not a
    // JSON object or holds no open id text.
    std::optional<std::string> get_open_id() const;

    // The account-switch flow, run from the drivers' wake-up poll.
    void url_login(int platform);
    void need_select_account(int platform);
    void need_login(int platform);
    // "游客", "Marlo", "Yoki" for 0, 1, 2; an unknown platform (or none yet) is named "未知".
    static std::string platform_name(std::optional<int> platform);

    // Entry points of native code.
    static void on_login(int platform, int ret_code, const std::string& info);
    static void on_wakeup(int platform, int ret_code, const std::string& info);

    // How the flow reaches the start scene, which the application shell owns: whether it is the
    // running scene, and how a new one replaces the running scene. Unset, the start scene counts
    // as not running and a restart only logs that it is not available yet.
    struct StartScene {
        std::function<bool()> is_running;
        std::function<void()> restart;
    };
    static void set_start_scene(StartScene start_scene);

private:
    static void restart_start_scene();
};
