#pragma once
#include "UI/Layer/ServerBoundLayer.h"

class ButtonWrap;

// The brag screen ("share_stage.csb"): ten levels won in a row (share way 1) or first to clear a
// level (any other way), with a share through the chooser whose first success in each opening
// pays the panel's reward (1000 gold, or 10 jewels).
//
//   LayerManager::getInstance().add_layer_to_scene(ShareStageLayer::create(1).get());
class ShareStageLayer : public ServerBoundLayer {
public:
    explicit ShareStageLayer(int share_way);
    static engine::Ptr<ShareStageLayer> create(int share_way) { return engine::make<ShareStageLayer>(share_way); }

    // Pays the reward while its badge shows, and hides the badge.
    void share_success_callback();
    void open_share();
    bool ten_in_a_row() const { return ten_; }

private:
    engine::Widget* panel() const;
    bool ten_ = false;
    engine::Ptr<ButtonWrap> share_, close_;
};
