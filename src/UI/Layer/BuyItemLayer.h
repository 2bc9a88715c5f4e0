#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "engine/base/Value.h"

class ButtonWrap;

// The buy-item dialog ("buy_item.csb"): one item for jewels (or gold) in a quantity of 1 to 10,
// priced by its row of the shop's item table, or the energy-cap raise "item_401". A shortage
// opens the special offer of that currency over it and spends nothing.
//
//   auto buy = BuyItemLayer::create();
//   buy->set_item("item_301");
//   buy->set_last_layer("GameBackgroundLayer");
//   buy->set_buy_callback([] { redraw_slot(); });
//   LayerManager::getInstance().add_layer_to_scene(buy.get());
class BuyItemLayer : public ModalLayer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kEnergyCapItem = "item_401";
    static constexpr int kMaxQuantity = 10;

    // The jewel price of the next energy-cap raise from that cap; nothing for a cap the price
    // table lacks.
    static std::optional<int64_t> energy_toplimit_price(int cap);

    // The energy-cap raise once paid: the cap grows by 3, the popup "体力上限提升成功" shows (after
    // runs once it closes, by its button or the back key), and the toast "体力上限已满" when the
    // top is reached.
    // True when it was.
    static bool raise_energy_cap(Callback after);

    BuyItemLayer();
    static engine::Ptr<BuyItemLayer> create() { return engine::make<BuyItemLayer>(); }

    // The item must be sold in the item table; an unsold one leaves the dialog without an item,
    // and its buy button does nothing.
    void set_item(const std::string& item_id);
    void set_last_layer(const std::string& name) { last_layer_ = name; }
    void set_buy_callback(Callback callback) { buy_callback_ = std::move(callback); }
    void set_energy_top_limit_callback(Callback callback) { energy_top_limit_callback_ = std::move(callback); }
    void hide_minusBtn_and_plusBtn();

    const std::string& item_id() const { return item_id_; }
    int item_num() const { return item_num_; }
    // The total for the current quantity in the row's currency (the raise: the price of the cap).
    std::optional<int64_t> total() const;

private:
    void update_num_and_price();
    void buy();
    void buy_energy_top_limit();
    void buy_energy_top_limit_success();
    static bool is_currency_enought(const std::string& currency, double amount);
    static void add_player_currency(const std::string& currency, double amount);
    static void open_offer_for(const std::string& currency);

    std::string item_id_, last_layer_, currency_;
    int item_num_ = 1;
    bool raising_ = false;
    Callback buy_callback_, energy_top_limit_callback_;
    engine::Ptr<ButtonWrap> minus_, plus_, buy_, close_;
};
