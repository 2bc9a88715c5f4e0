#include "core/Book_Data.h"

#include <algorithm>

#include "core/ConfigTable.h"
#include "core/Skin_Data.h"

Book_Data& Book_Data::getInstance() {
    static Book_Data instance(ConfigTable::load("script/book_info"));
    return instance;
}

Book_Data::Book_Data(engine::Value table) : rows_(sorted(std::move(table)), "book_id") {}

engine::Value Book_Data::sorted(engine::Value table) {
    if (!table.is_table()) return table;
    std::vector<engine::Value> cards = table.as_table().sequence();
    // Three-digit level identifiers compare as text in level order.
    std::stable_sort(cards.begin(), cards.end(), [](const engine::Value& a, const engine::Value& b) {
        return a.get("generate_mission_id").to_string() < b.get("generate_mission_id").to_string();
    });
    for (std::size_t i = 0; i < cards.size(); ++i) table.set(engine::Value(i + 1), cards[i]);
    return table;
}

engine::Value Book_Data::get_book_info_by_id(const std::string& book_id) const {
    return rows_.find(engine::Value(book_id));
}

std::optional<std::string> Book_Data::get_rank_res_by_res(int rank) const {
    if (rank < 1 || rank > 3) return std::nullopt;
    return "images/book/book_10" + std::to_string(rank) + ".png";
}

std::string Book_Data::get_book_unlock_res() const { return "images/book/book_100.png"; }

engine::Value Book_Data::get_skin_info_by_book_id(const std::string& book_id) const {
    const engine::Value& skins = Skin_Data::getInstance().get_skin_info_vector();
    for (int64_t i = 1, n = skins.len(); i <= n; ++i) {
        engine::Value skin = skins.get(i);
        engine::Value cards = skin.get("unlock_condition");
        for (int64_t j = 1, m = cards.is_table() ? cards.len() : 0; j <= m; ++j)
            if (cards.get(j) == engine::Value(book_id)) return skin;
    }
    return {};
}
