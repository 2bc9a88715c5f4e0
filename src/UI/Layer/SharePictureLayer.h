#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// The level-won share picture ("share_picture.csb"): the player's nickname and avatar, the level
// just won, the code picture and the board tilted behind the card. It is never shown: write()
// draws it off screen, 960 x 960, into "WIN.jpg" of the screenshot folder.
//
//   share->set_create_share_pic_callback([win] { SharePictureLayer::write(win); });
class SharePictureLayer : public engine::Layer {
public:
    static constexpr double kSize = 960;
    static constexpr double kBoardScale = 0.5;
    static constexpr double kBoardRotation = 19;
    static constexpr double kSaveDelay = 0.016;
    static constexpr const char* kFile = "WIN.jpg";

    SharePictureLayer();
    static engine::Ptr<SharePictureLayer> create() { return engine::make<SharePictureLayer>(); }

    // Draws a new picture at once and saves it kSaveDelay later, by a delayed call on owner (the
    // level-won screen); done, if given, runs with whether the file was written.
    static void write(engine::Node* owner, std::function<void(bool)> done = nullptr);

    engine::Widget* root() const { return root_.get(); }

private:
    engine::Ptr<engine::Widget> root_;
};
