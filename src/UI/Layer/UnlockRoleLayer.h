#pragma once
#include "UI/Layer/UnlockLayer.h"

// The dialog of a locked role ("unlock_role.csb"): its first skin and the three cards that
// unlock it. No animations: it shows when added and goes at once in close_self.
class UnlockRoleLayer : public UnlockLayer {
public:
    UnlockRoleLayer() : UnlockLayer("UnlockRoleLayer", "unlock_role.csb", "UnlockRoleLayer") {}
    static engine::Ptr<UnlockRoleLayer> create() { return engine::make<UnlockRoleLayer>(); }
    void set_cur_role(const std::string& role_id);
};
