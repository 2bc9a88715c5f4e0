#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UI/Layer/ServerBoundLayer.h"
#include "engine/base/Value.h"

class ButtonWrap;
namespace engine {
class TextField;
}

// Adding friends ("friend_add.csb"): friend requests to the players the server recommends, or
// to one player found by id (the "学号"); the player's own id is shown for others to search.
// A successful request may earn the day's extra weekly-challenge attempt for adding friends.
//
//   auto add = FriendAddLayer::create();
//   add->set_close_callback([] { ... });   // optional, run first by close_self
//   LayerManager::getInstance().add_layer_to_scene(add.get());
class FriendAddLayer : public ServerBoundLayer {
public:
    static constexpr int kMaxIdLength = 10;
    static constexpr double kOpenY = 320, kRaisedY = 1080;

    FriendAddLayer();
    static engine::Ptr<FriendAddLayer> create() { return engine::make<FriendAddLayer>(); }

    void set_close_callback(std::function<void()> callback) { close_callback_ = std::move(callback); }
    void close_self() override;
    // (Re)builds the recommendations and asks the server for them.
    void init_system_recommend();
    void init_search_by_id();
    // One friend request; a success counts towards the weekly bonus.
    void send_friendRequest(const engine::Value& guid);

    bool is_refresh() const { return is_refresh_; }
    engine::TextField* id_field() const { return field_.get(); }
    const engine::Value& search_result() const { return search_result_; }


private:
    void before_close() override {
        if (close_callback_) close_callback_();
    }
    void fill_recommend(const engine::Value& list);
    void search();
    void show_result(const engine::Value& record);
    void tap_system_header();
    void tap_id_header();
    void set_open(const char* section, bool open);
    bool is_open(const char* section) const;

    bool is_refresh_ = false;
    // Searches sent so far; an answer to any but the last is dropped.
    unsigned long searches_ = 0;
    engine::Value search_result_;
    std::function<void()> close_callback_;
    engine::Ptr<engine::TextField> field_;
    std::vector<engine::Ptr<ButtonWrap>> row_buttons_;
    engine::Ptr<ButtonWrap> close_, refresh_, search_, system_, id_, invite_;
};
