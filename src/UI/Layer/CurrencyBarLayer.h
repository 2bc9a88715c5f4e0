#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventRouter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

class ButtonWrap;
namespace engine {
class Text;
}

// What the hub's two currency bars share: the layout with its gold and jewel groups under
// "node/image_dia", their sweep lights and sparkles, the amounts kept current by the profile's
// change events (heard while the bar is in the running scene), and a press on a group or its
// "button_buy" that the bar answers by buy_gold or buy_jewel. Neither bar changes a value.
class CurrencyBarLayer : public engine::Layer {
public:
    // The offers the top bars open (the shop's Gift_Type).
    enum GiftType { GIFT_GOLD = 1, GIFT_JEWEL = 2, GIFT_ENERGY = 3 };

    void update_player_gold();
    void update_player_jewel();

    engine::Widget* root() const { return root_.get(); }
    engine::Timeline* action() const { return action_.get(); }
    engine::Text* text_gold() const { return text_gold_; }
    engine::Text* text_jewel() const { return text_jewel_; }
    // The group below "node/image_dia" ("gold", "jewel", "energy").
    engine::Widget* group(const std::string& name) const;

    // Pushes the shop's offer of that kind on the layer stack.
    static void open_special_gift(GiftType type);

    void on_enter() override;
    void on_exit() override;

protected:
    CurrencyBarLayer(const std::string& node_name, const std::string& layout);
    // Makes the group and its "button_buy" buttons that click and then run action.
    void wire_group(const std::string& name, std::function<void()> action);
    // The profile events the bar follows while it is on screen, beyond gold and jewels.
    virtual void listen() {}
    void listen_to(const char* event, std::function<void()> redraw);

    virtual void buy_gold() = 0;
    virtual void buy_jewel() = 0;

private:
    void decorate(const std::string& picture, const char* particle_key);
    // The width an amount may take in its group: from its centre to the nearer of the picture
    // on its left and the buy button on its right, on both sides.
    double room_for(const std::string& group_name, engine::Text* text) const;

    std::string layout_;
    engine::Ptr<engine::Widget> root_;
    engine::Ptr<engine::Timeline> action_;
    engine::Text* text_gold_ = nullptr;
    engine::Text* text_jewel_ = nullptr;
    std::vector<engine::EventRouter::ListenerId> listeners_;
};
