#pragma once
#include <string>
#include <vector>

#include "UI/Layer/ServerBoundLayer.h"
#include "engine/base/Value.h"

class ButtonWrap;

// The friend list ("friend.csb"): the player and the friends as one ranking in the server's
// order, an action panel a row to ask a friend for energy or give one, and a removal mode that
// unfriends the marked rows. Everything comes from the server at each opening.
//
//   LayerManager::getInstance().add_layer_to_scene(FriendLayer::create().get());
class FriendLayer : public ServerBoundLayer {
public:
    static constexpr int sendgiftnum_limit = 20;
    static constexpr double kSlide = 100;
    static constexpr double kSlideTime = 0.3;
    static constexpr double kSingleX = 430;
    static constexpr double kPollInterval = 0.1;

    FriendLayer();
    static engine::Ptr<FriendLayer> create() { return engine::make<FriendLayer>(); }

    void close_self() override;
    // Empties the list and loads it again from the server.
    void initListview();
    // Moves every row after row index (from 1) by kSlide, up or down, from where it stands.
    void move_items_behind(int index, bool up);
    void show_delete_panel(bool on);

    std::size_t count() const { return friends_.size(); }
    bool is_show_delete_panel() const { return is_show_delete_panel_; }
    // Removals of the last confirmation still waiting for their answer.
    int delete_num() const { return delete_num_; }
    bool loaded() const { return loaded_; }


private:
    struct Row {
        engine::Value record;
        bool own = false;
        engine::Widget* widget = nullptr;
        engine::Widget* panel = nullptr;
        engine::Widget* mark = nullptr;
        engine::Ptr<ButtonWrap> info, select, demand, give;
    };
    void fill(const engine::Value& list);
    void tap_row(int i);
    void place_button(Row& row);
    void ask(Row& row);
    void give(Row& row);
    void add_or_confirm();
    void toggle_delete();
    void set_labels(bool removal);

    std::vector<Row> friends_;
    bool loaded_ = false, is_show_delete_panel_ = false;
    int delete_num_ = 0;
    bool polling_ = false;
    engine::Ptr<ButtonWrap> add_, delete_, close_;
};
