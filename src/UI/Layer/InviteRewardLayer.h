#pragma once
#include <memory>
#include <string>
#include <vector>

#include "UI/Layer/ServerBoundLayer.h"
#include "UI/Widget/ShareListening.h"

class BagRewardWidget;
class ButtonWrap;
namespace engine {
class TextField;
}

// The invitations ("invite_reward.csb"): how many players named this one as their inviter (the
// server's count), five tiers claimed once each when the count reaches them, the panel to name
// one's own inviter while none is named (for an extra-large energy potion), and the invite link
// sent through the chat app or the messenger, whose first sending on the device pays a potion.
//
//   LayerManager::getInstance().add_layer_to_scene(InviteRewardLayer::create().get());
class InviteRewardLayer : public ServerBoundLayer {
public:
    static constexpr int kTiers = 5;
    static constexpr double kPanelRise = 655;  // the inviter panel clears the keyboard
    static constexpr double kPanelTime = 0.3;
    static constexpr const char* kShareInviteKey = "is_share_invite";

    InviteRewardLayer();
    static engine::Ptr<InviteRewardLayer> create() { return engine::make<InviteRewardLayer>(); }

    void close_self() override;
    void request_invite_state();
    // Names the inviter with the text as typed; the server decides.
    void send_invite_with_id(const std::string& id);
    void add_social_Btn_click();
    void share_success_callback();

    int invite_count() const { return count_; }
    engine::TextField* id_field() const { return field_; }
    // Tier i (from 1): its claim button is live.
    bool can_claim(int i) const;


private:
    struct Tier {
        engine::Value row;
        engine::Widget* widget = nullptr;
        engine::Ptr<ButtonWrap> claim, chest;
    };
    void build_tiers();
    void claim(int i);
    void preview(int i);
    void toast(const std::string& text);
    void move_panel(bool raised);

    int count_ = 0;
    double panel_rest_y_ = 0;
    bool naming_ = false;
    engine::TextField* field_ = nullptr;
    std::vector<Tier> tiers_;
    engine::Ptr<BagRewardWidget> reward_;
    engine::Ptr<ButtonWrap> link_, confirm_, close_;
    ShareListening listening_{this};
    // Expires with the screen: an answer that comes later touches none of it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
