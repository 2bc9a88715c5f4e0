#pragma once
#include "UI/Layer/MaskLayer.h"

namespace engine {
class SkeletonNode;
}

// The blocker shown while the game waits for the server: a mask that dims the screen (black at
// alpha 200) with the network spinner ("SPINE_NETWORK", animation "loading_net", looped) at the
// centre of the visible screen. It blocks touches only: the back key still reaches the dialogs.
class CommunicatingMask : public MaskLayer {
public:
    static constexpr int kSceneZOrder = 99999;

    CommunicatingMask();
    static engine::Ptr<CommunicatingMask> create() { return engine::make<CommunicatingMask>(); }

    engine::SkeletonNode* spinner() const { return spinner_; }

private:
    engine::SkeletonNode* spinner_ = nullptr;
};
