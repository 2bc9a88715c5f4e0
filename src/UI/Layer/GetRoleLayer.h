#pragma once
#include <string>

#include "UI/Layer/ModalLayer.h"

class MaskLayer;

// The announcement of a new role ("get_role.csb"), opened by the level-won screen once a role's
// first skin has its three cards: the role in that skin with the skin's first bonuses, and a
// button that makes it the current role and opens the role screen on it. Presses during the
// opening animation do nothing.
class GetRoleLayer : public ModalLayer {
public:
    static constexpr int kOpeningMaskZOrder = 9999;
    static constexpr double kShowEventDelay = 1.0;

    GetRoleLayer();
    static engine::Ptr<GetRoleLayer> create() { return engine::make<GetRoleLayer>(); }
    void set_cur_role(const std::string& role_id);
    const std::string& cur_role() const { return role_id_; }

protected:
    void on_open_end() override;

private:
    // The role becomes current in its first skin, and the role screen opens on it.
    static void go_and_see(const std::string& role_id);

    std::string role_id_;
    engine::Ptr<MaskLayer> opening_mask_;
};
