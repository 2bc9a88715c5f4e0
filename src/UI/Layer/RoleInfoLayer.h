#pragma once
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;
namespace engine {
class ListView;
}

// The role screen ("role_info.csb"): the roster of roles, the carousel of the shown role's skins,
// the role's stats and its level-up for gold and jewels. Picking is saving: a role or skin
// chosen here is the player's current one at once. A locked role or skin opens its unlock
// dialog; the skill row opens the skill sheet.
//
//   LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
class RoleInfoLayer : public ModalLayer {
public:
    static constexpr double kScrollTime = 0.2;
    static constexpr double kSwipeDelay = 0.016;

    RoleInfoLayer();
    static engine::Ptr<RoleInfoLayer> create() { return engine::make<RoleInfoLayer>(); }

    // False: the cards of every unlock dialog opened from here take no presses.
    void set_go_on_enable(bool flag) { card_enable_ = flag; }

    void chose_role(const std::string& role_id);
    void select_skin(const std::string& skin_id, int cell);
    // Walks the carousel to the next unlocked skin in that direction (wrapping).
    void scoll_list_view(bool forward);
    void up_level_role();
    // Position (1..N) of the selected skin in the shown role's list; 1 when it is not there.
    int get_cur_skin_index() const;

    // The current role's figure (its skeleton at scale 1.0) looping that animation in the node:
    // the album, the bag and the star rewards show it.
    static void add_role_animation(engine::Node* node, const std::string& animation);

    const std::string& cur_role_id() const { return cur_role_id_; }
    const std::string& cur_skin_id() const { return cur_skin_id_; }
    engine::ListView* roster() const { return roster_; }
    engine::ListView* carousel() const { return carousel_; }
    // The selection marker of each carousel cell, in cell order.
    const std::vector<engine::Node*>& markers() const { return markers_; }

protected:
    void before_close() override;

private:
    void build_roster();
    void press_role(const std::string& role_id);
    void show_skin(const std::string& role_id);
    void press_skin(const std::string& skin_id, int cell);
    void update_role_info();
    void open_skill_sheet();
    std::vector<std::string> skins() const;
    bool skin_unlocked(const std::string& skin_id) const;

    std::string cur_role_id_, cur_skin_id_;
    std::vector<std::string> roster_ids_;
    engine::ListView* roster_ = nullptr;
    engine::ListView* carousel_ = nullptr;
    std::vector<engine::Node*> markers_;
    bool is_first_in_ = true;
    bool card_enable_ = true;
    double swipe_from_ = 0;
};
