#pragma once
#include <string>
#include <utility>

#include "engine/base/Value.h"

// The desktop stand-in of the publisher's native login bridge. Its outcomes are the section
// "orka" of the native settings (NativeSettings), read at every call:
//
//   {"orka": {"present": true,
//             "yoki":  {"installed": true, "flag": 0, "open_id": "y-1", "nickname": "..", "head_url": ".."},
//             "marlo": {"installed": false, "qr_flag": 2002, "answers": true}}}
//
// "present" false: no bridge at all. Per app: "installed" (default false), "flag" the code its
// login reports (default 0 when installed), "qr_flag" the code of the chat app's QR login
// (default its "flag"), "answers" false for an SDK that never answers, "open_id" the login
// record's open id after a success, "share" the outcome of every share through that app
// ("success", the default, "failure", or "none" for an app that never reports back). Without the
// file the bridge is present and reports both apps as not installed.
class OrkaJava {
public:
    // Seconds between the start of an SDK login and its answer.
    static constexpr double kAnswerDelay = 0.1;

    // The bridge, or null when the settings say it is absent.
    static OrkaJava* bridge();

    void YokiLogin();
    bool MarloInstalled() const;
    bool YokiInstalled() const;
    // Shares: the picture named (without ".jpg") in the screenshot folder, or a link with the
    // icon "ICON"; scene is the app's target (a conversation, the timeline). kAnswerDelay later
    // the app's outcome arrives as the custom event "SHARE_SUCCESS" or "SHARE_FAILURE".
    void callKTSendToMarloWithPhoto(int scene, const std::string& share_type);
    void callKTSendToYokiWithPhoto(int scene, const std::string& share_type);
    void callKTSendToMarloWithUrl(int scene, const std::string& icon, const std::string& title,
                                  const std::string& description, const std::string& link);
    void callKTSendToYoki(int scene, const std::string& icon, const std::string& title, const std::string& description,
                          const std::string& link);
    static constexpr const char* kShareSuccess = "SHARE_SUCCESS";
    static constexpr const char* kShareFailure = "SHARE_FAILURE";
    void MarloLogin();
    void MarloLoginQR();
    void logout();
    // JSON text of the last successful login ({"platform", "open_id"}); "" before one.
    const std::string& getLoginRecord() const { return login_record_; }
    // The social nickname and picture address of the app of the last login.
    std::pair<std::string, std::string> getUserInfoRocord() const;

    // The section "orka" as read now.
    static engine::Value settings();

private:
    OrkaJava() = default;
    // Answers a login of platform with code, kAnswerDelay later, unless the app never answers.
    void answer(int platform, const engine::Value& app, int code);
    void share_answer(const char* app_key, const std::string& what);
    static int code_of(const engine::Value& app, const char* field, int not_installed);

    std::string login_record_;
    int last_platform_ = 0;
    unsigned long answers_ = 0;
};
