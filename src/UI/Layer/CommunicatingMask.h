#pragma once
#include <functional>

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

    // A waiting mask of the running scene at kSceneZOrder: show adds one (nothing without a
    // running scene), hide takes it away again. The two share the mask they show.
    struct OnScene {
        std::function<void()> show, hide;
    };
    static OnScene on_running_scene();

private:
    engine::SkeletonNode* spinner_ = nullptr;
};
