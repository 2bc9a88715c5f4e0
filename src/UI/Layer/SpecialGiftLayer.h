#pragma once
#include <string>

#include "UI/Layer/SaleLayer.h"
#include "engine/base/Value.h"

class ButtonWrap;

// The special offer ("limit_gift.csb"): one fixed pack of the offer table for real money, of the
// kind a shortage asks for. The purchase-limited and the time-limited offers are built on it.
//
//   auto offer = SpecialGiftLayer::create(SpecialGiftLayer::Jewel);
//   offer->set_close_callback(on_closed);   // runs once the offer has left the layer stack
//   LayerManager::getInstance().add_layer_to_scene(offer.get());
//
// Every purchase marks the purchase-limited offer as done.
class SpecialGiftLayer : public SaleLayer {
public:
    enum Gift_Type { Gold = 1, Jewel = 2, Energy = 3, Treasure = 4 };

    explicit SpecialGiftLayer(int kind);
    static engine::Ptr<SpecialGiftLayer> create(int kind) { return engine::make<SpecialGiftLayer>(kind); }

    // Grants the pack, marks the offer bought and shows the purchase popup, whose button closes
    // the offer.
    void buy_springsale_success();
    // Shows the art panel of that word ("gold", "jewel", "energy", "treasure") under "gift_1".
    void switch_shop_type(const std::string& word);
    const engine::Value& springsale_info() const { return row_; }

protected:
    // What an offer of the shared design marks and reports when bought.
    struct Traits {
        const char* analytics_key;  // of the analytics event "礼包"
        const char* bought_event;   // sent after the purchase popup
        bool springsale;            // marks the time-limited offer, else the purchase-limited one
    };
    // An offer of the shared design: its node name, layout and row of the offer table.
    SpecialGiftLayer(const std::string& node_name, const std::string& layout, int row, Traits traits);
    // Slot i under "gift_1" shows the row's i-th item; jewels with that picture.
    void fill_slots(const std::string& jewel_picture, const engine::Size& jewel_size);
    // The buy button's press.
    virtual void on_buy();
    // The pack granted, the offer marked bought and reported: what a payment's success does
    // whether or not the screen is still open.
    Callback purchase_grant() const;
    // The purchase popup; its button closes the offer.
    void show_purchase_popup();

    engine::Value row_;
    engine::Ptr<ButtonWrap> buy_, close_;

private:
    void wire_buttons();
    Traits traits_;
};
