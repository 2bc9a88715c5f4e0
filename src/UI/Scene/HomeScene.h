#pragma once
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class UpdateCheck;
namespace engine {
class Label;
class Panel;
class Timeline;
}  // namespace engine

// The start scene, first of every process and of every account switch: the logo, the title with
// its music, the update check with its status band, the start button ("button_guest"), the login
// under a mask, the player's data and cloud copy, the "HOME_SCENE_START" hook, then the hub.
//
//   engine::Director::instance().run_with_scene(HomeScene::create().get());
//
// The buttons stay hidden until the update check has succeeded; a failed check opens a popup
// whose only way on is "重试". A failed login shows the toast "登录授权失败" and the buttons again.
class HomeScene : public engine::Scene {
public:
    static constexpr const char* kNodeName = "HomeScene";
    static constexpr const char* kLoginFailed = "登录授权失败";
    static constexpr const char* kLoginSucceeded = "授权成功";
    static constexpr const char* kBandLogin = "账号登录...";
    static constexpr const char* kStartHook = "HOME_SCENE_START";
    static constexpr const char* kHomeSceneInKey = "home_scene_in";
    static constexpr int kMaskTag = 123;
    static constexpr int kMaskZOrder = 5;
    static constexpr double kMusicVolume = 0.15;

    // The argument is not used: every start scene starts from the logo.
    static engine::Ptr<HomeScene> create(int platform = 0);
    HomeScene();
    ~HomeScene() override;

    // The update server's endpoint: the game server's folder (its protocol endpoint without the
    // file name), or empty when the game plays offline.
    static std::string update_endpoint();

    // Developer sessions: every start scene of this process signs in through the login driver of
    // platform (1 the chat app, 2 the messenger; 0 none) by itself once its update check has
    // succeeded, as the SDK stand-in's settings answer. The player's start scene offers only the
    // tourist, so this is how a script reaches a social login.
    static void set_auto_login(int platform);

    int platform() const { return platform_; }
    bool buttons_shown() const;
    bool band_shown() const;
    std::string band_text() const;

private:
    void show_title();
    void start_update_check();
    void watch_update_check();
    void on_update_succeeded();
    void on_update_failed();
    void start_login(int platform);
    void on_login_failed();
    void enter_game();
    void show_hub();
    void set_band(const std::string& text, bool shown);
    void show_buttons(bool shown);

    int platform_ = 0;
    engine::Ptr<engine::Widget> logo_, home_;
    engine::Ptr<engine::Timeline> logo_timeline_, home_timeline_;
    engine::Widget* button_group_ = nullptr;
    engine::Panel* band_ = nullptr;
    engine::Label* band_label_ = nullptr;
    std::unique_ptr<UpdateCheck> update_;
    // Answers of the login and the cloud copy may come after the scene has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
