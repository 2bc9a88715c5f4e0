#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"
#include "UI/Widget/ShareListening.h"

class ButtonWrap;
class MaskLayer;

// The share chooser ("share.csb"): the two share targets of the platform the player signed in
// with. A tap has the caller's picture written, hands its name to the native bridge and waits for
// the bridge's "SHARE_SUCCESS" or "SHARE_FAILURE"; a success is counted on the server, then the
// caller's success callback runs once and the chooser closes. It grants nothing itself.
//
//   auto share = ShareLayer::create("WIN");
//   share->set_create_share_pic_callback([] { ... write WIN.jpg ... });
//   share->add_share_callback_listener([] { ... reward ... });
//   LayerManager::getInstance().add_layer_to_scene(share.get());
class ShareLayer : public ModalLayer {
public:
    static constexpr double kPictureWait = 0.032;
    static constexpr double kMissingAppWait = 0.5;
    static constexpr int kMaskZOrder = 99999;

    explicit ShareLayer(std::string share_type);
    static engine::Ptr<ShareLayer> create(std::string share_type) { return engine::make<ShareLayer>(std::move(share_type)); }

    void set_create_share_pic_callback(std::function<void()> callback) { picture_ = std::move(callback); }
    void add_share_callback_listener(std::function<void()> on_success, std::function<void()> on_failure = nullptr);
    void close_self() override;
    // A tap on target 1 or 2.
    void tap_target(int target);

    const std::string& share_type() const { return share_type_; }
    const ShareListening& listening() const { return listening_; }

private:
    void target_action(int target);
    void on_success();
    void end_share();

    std::string share_type_;
    int platform_ = 0;
    std::function<void()> picture_, on_success_;
    ShareListening listening_{this};
    engine::Ptr<MaskLayer> mask_;
    engine::Ptr<ButtonWrap> first_, second_;
};
