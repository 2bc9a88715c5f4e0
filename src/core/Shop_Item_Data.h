#pragma once
#include <optional>
#include <string>

#include "core/TableIndex.h"

// The items sold for jewels or gold, indexed by item identifier.
class Shop_Item_Data {
public:
    static Shop_Item_Data& getInstance();
    explicit Shop_Item_Data(engine::Value table);

    const engine::Value& get_shop_item_info_vector() const { return rows_.table(); }
    // The stored row, or nil when the item is not sold.
    engine::Value get_shop_item_info_by_id(const std::string& item_id) const;
    // The price icon of a currency ("gold", "jewel", "rmb").
    std::optional<std::string> get_res_by_currency(const std::string& currency) const;
    // The price of count pieces in the row's currency: ceil(count * p / item_num), p being
    // sale_cost while discount is below 10, else cost. Nothing for an item that is not sold.
    std::optional<int64_t> get_item_price(const std::string& item_id, int count) const;

private:
    TableIndex rows_;
};
