#pragma once
#include <functional>
#include <optional>
#include <string>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The pre-start item offer ("game_item_<name>.csb"): after three failures at a level, one
// pre-game item from the bag or for gold, before the first move. Opening it starts the level's
// failure count again. Exactly one of its callbacks runs: buy once the item is taken, close
// otherwise.
//
//   if (auto kind = GameItemLayer::offer_kind(unlocked, fails, gold)) {
//       auto offer = GameItemLayer::create(*kind);
//       offer->set_buy_callback(apply);
//       offer->set_close_callback(go_on);
//       LayerManager::getInstance().add_layer_to_scene(offer.get());
//   }
class GameItemLayer : public ModalLayer {
public:
    // The offer for a start without items: "boom", "step", "flash" or none, by the number of
    // unlocked pre-game items, the level's failure count and the player's gold.
    static std::optional<std::string> offer_kind(int unlocked, int fail_times, double gold);
    // The same for the signed-in player at the current level.
    static std::optional<std::string> offer_for_current_level();
    // The item of an offer: "item_201" for "step", "item_202" for "boom", "item_203" for "flash".
    static std::string item_of(const std::string& name);

    explicit GameItemLayer(const std::string& name);
    static engine::Ptr<GameItemLayer> create(const std::string& name) { return engine::make<GameItemLayer>(name); }

    void set_buy_callback(std::function<void()> f) { buy_ = std::move(f); }
    void set_close_callback(std::function<void()> f) { close_ = std::move(f); }
    // The buy button: one from the bag when owned, else the price in gold; then the buy callback.
    void press_buy();
    void close_self() override;

    int owned() const { return owned_; }
    int price() const { return price_; }

private:
    void on_frame_event(const std::string& name) override;

    std::string item_;
    int owned_ = 0, price_ = 0;
    bool is_buy_ = false;
    std::function<void()> buy_, close_;
    engine::Ptr<ButtonWrap> buy_button_, close_button_;
};
