#pragma once
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "engine/base/Value.h"

class CommunicatingMask;
namespace engine {
class TextField;
}

// The gift-code dialog ("cdkey.csb"), opened from the settings: the player types a code of at
// most three characters, the server checks it and names a reward pack, the pack goes into the
// bag and a popup lists it. Any failure reads "兑换码无效".
//
//   LayerManager::getInstance().add_layer_to_scene(CdkeyLayer::create().get());
//
// The code sent is the field's text as of the last time its keyboard closed (Return, the field
// losing focus, or the confirm button, which closes it first). While a request is out the waiting mask takes every touch and the dialog
// does not close, so an answer the server has acted on is never dropped.
class CdkeyLayer : public ModalLayer {
public:
    static constexpr const char* kRoute = "TAMO/code/redeem_2";
    static constexpr const char* kInvalid = "兑换码无效";
    static constexpr int kMaxLength = 3;
    static constexpr int kMaskZOrder = 999;

    CdkeyLayer();
    ~CdkeyLayer() override;
    static engine::Ptr<CdkeyLayer> create() { return engine::make<CdkeyLayer>(); }

    void request_redeem_code();
    // Grants pack gift_type and lists it in a popup; anything but a known pack's number is refused.
    void dispatch_gift(const engine::Value& gift_type);
    void close_self() override;

    const std::string& code() const { return s_code_; }
    bool waiting() const;
    engine::TextField* input() const { return input_; }

private:
    std::string s_code_;
    engine::TextField* input_ = nullptr;
    engine::Ptr<CommunicatingMask> mask_;
};
