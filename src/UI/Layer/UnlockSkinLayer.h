#pragma once
#include "UI/Layer/UnlockLayer.h"

// The dialog of a locked skin of a role ("unlock_skin.csb"): the skin, its role's name, its
// first bonuses and the three cards that unlock it.
class UnlockSkinLayer : public UnlockLayer {
public:
    UnlockSkinLayer() : UnlockLayer("UnlockSkinLayer", "unlock_skin.csb", "UnlockSkinLayer") {}
    static engine::Ptr<UnlockSkinLayer> create() { return engine::make<UnlockSkinLayer>(); }
    void set_cur_skin(const std::string& role_id, const std::string& skin_id);
    // The skin's first attack, gold and score bonus in the three "text_num" of the stat rows
    // below holder ("image_atk", "image_gold_bonus", "image_score_bonus"), whole per cent.
    static void show_bonuses(ModalLayer* dialog, const std::string& holder, const std::string& skin_id,
                             const std::string& sign);
};
