#pragma once
#include <string>

#include "engine/ui/Widget.h"

class UpdateManager;

// The developer capture tools over the test scene (not a dialog of the layer stack): a screen
// capture to "CaptureScreenTest.jpg", the board picture rendered alone to "test.jpg", the
// last-move share offer, the test
// picture downloaded as the player's social avatar, the social-avatar routine, and the version
// list and account file shown in a popup. It swallows every touch its items do not take, and
// closes only by its own "关闭".
class CaptureScreenLayer : public engine::Widget {
public:
    static constexpr const char* kCaptureFile = "CaptureScreenTest.jpg";
    static constexpr const char* kRenderFile = "test.jpg";
    static constexpr double kRenderDelay = 0.3;
    static constexpr int kMaskZOrder = 5;

    static engine::Ptr<CaptureScreenLayer> create() { return engine::make<CaptureScreenLayer>(); }
    CaptureScreenLayer();

    void close_self();
    // Captures the next frame drawn; prints the file's path, or "Capture screen failed.".
    void onCaptured();
    // Draws the board picture and its coin alone, where they stand, into "test.jpg" 0.3 s later.
    void save_to_file();
    // Downloads the test picture (the setting "test_head_url") as the player's social avatar.
    void load_head();
    // The last-move share offer, on the layer stack, with no close callback.
    void show_lucky_move();
    // The social-avatar routine of a social login.
    void set_social_head();
    // A popup (on the layer stack) with the version list, or with the account file.
    void show_version_list();
    void show_account_file();
    // The popup texts: "key:value," for every entry of the version list and of the account file.
    static std::string version_list_text(const UpdateManager& manager);
    static std::string account_file_text();

private:
    static void show_log(const std::string& text);

    engine::Node* board_ = nullptr;
};
