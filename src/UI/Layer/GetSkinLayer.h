#pragma once
#include <string>

#include "UI/Layer/ModalLayer.h"

// The announcement of a new skin ("get_skin.csb") of a role the player has: the skin with its
// first bonuses and a button that puts it on at once. Closing leaves it unworn.
class GetSkinLayer : public ModalLayer {
public:
    GetSkinLayer();
    static engine::Ptr<GetSkinLayer> create() { return engine::make<GetSkinLayer>(); }
    void set_cur_skin(const std::string& skin_id);
    const std::string& cur_skin() const { return skin_id_; }

private:
    std::string skin_id_;
};
