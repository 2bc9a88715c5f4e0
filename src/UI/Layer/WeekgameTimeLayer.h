#pragma once
#include <functional>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The weekly challenge's attempts screen ("weekgame_time.csb"): win three campaign levels for
// two attempts (once earned: three friend requests for one), or buy one for 60 jewels.
//
//   auto attempts = WeekgameTimeLayer::create();
//   attempts->set_add_challenge_num_callback([hub] { hub->add_challenge_num_callback(); });
//   attempts->set_go_to_play_callback([hub] { hub->close_self(); });
//   LayerManager::getInstance().add_layer_to_scene(attempts.get());
class WeekgameTimeLayer : public ModalLayer {
public:
    static constexpr int kPrice = 60;

    WeekgameTimeLayer();
    static engine::Ptr<WeekgameTimeLayer> create() { return engine::make<WeekgameTimeLayer>(); }

    void set_add_challenge_num_callback(std::function<void()> cb) { add_callback_ = std::move(cb); }
    void set_go_to_play_callback(std::function<void()> cb) { go_to_play_callback_ = std::move(cb); }
    // Run before a purchase adds its attempt (the hub's resets of a week begun since it opened).
    void set_before_buy_callback(std::function<void()> cb) { before_buy_callback_ = std::move(cb); }

private:
    // The friend state, read again whenever the add-friends screen would have closed.
    void show_friend_state();
    void buy();
    void tap_green();

    int go_to_play_times_ = 0;
    std::function<void()> add_callback_, go_to_play_callback_, before_buy_callback_, friend_action_;
    engine::Ptr<ButtonWrap> close_, green_, buy_;
};
