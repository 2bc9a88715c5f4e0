/*
 * Keeps one index of the shop table by item_id and computes prices from its rows.
 */
#include "core/Shop_Item_Data.h"

#include "core/ConfigTable.h"
#include "engine/base/NumberRange.h"

Shop_Item_Data& Shop_Item_Data::getInstance() {
    static Shop_Item_Data instance(ConfigTable::load("script/shop_item"));
    return instance;
}

Shop_Item_Data::Shop_Item_Data(engine::Value table) : rows_(std::move(table), "item_id") {}

engine::Value Shop_Item_Data::get_shop_item_info_by_id(const std::string& item_id) const {
    return rows_.find(engine::Value(item_id));
}

std::optional<std::string> Shop_Item_Data::get_res_by_currency(const std::string& currency) const {
    if (currency == "gold") return "images/shop/gold.png";
    if (currency == "jewel") return "images/shop/jewel.png";
    if (currency == "rmb") return "images/shop/rmb.png";
    return std::nullopt;
}

std::optional<int64_t> Shop_Item_Data::get_item_price(const std::string& item_id, int count) const {
    engine::Value row = get_shop_item_info_by_id(item_id);
    if (row.is_nil()) return std::nullopt;
    const double pack_read = row.get("item_num").to_number();
    // A row without a discount reads as 10 and so costs its full price.
    bool discounted = row.get("discount").to_number(10) < 10;
    const double unit_read = row.get(discounted ? "sale_cost" : "cost").to_number();
    // Both numbers are checked while still doubles, because casting one outside the int64 range is
    // undefined.
    if (!engine::fits_int64(pack_read) || !engine::fits_int64(unit_read)) return std::nullopt;
    auto pack = static_cast<int64_t>(pack_read);
    // The cast drops fractions, so a pack of 0.5 becomes 0 and is refused here before it can
    // divide the total.
    if (pack < 1) return std::nullopt;
    auto unit = static_cast<int64_t>(unit_read);
    int64_t total = 0;
    // The product is taken before the division: 3 pieces at 25 per pack of 10 give 75, then 7 with
    // remainder 5, so 8.
    if (__builtin_mul_overflow(static_cast<int64_t>(count), unit, &total)) return std::nullopt;
    // Whole-number ceiling: a fractional price always rounds up.
    return total / pack + (total % pack > 0 ? 1 : 0);
}
