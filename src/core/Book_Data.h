#pragma once
#include <optional>
#include <string>

#include "core/TableIndex.h"

// The album cards, in album order (by the level that drops them), indexed by card identifier.
class Book_Data {
public:
    static Book_Data& getInstance();
    // Sorts the table in place, once: ascending by generate_mission_id compared as text.
    explicit Book_Data(engine::Value table);

    const engine::Value& get_book_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_book_info_by_id(const std::string& book_id) const;
    // The frame of a found card of rank 1, 2 or 3.
    std::optional<std::string> get_rank_res_by_res(int rank) const;
    // The picture of a card not yet found.
    std::string get_book_unlock_res() const;
    // The first skin, in skin order, whose unlock condition lists the card; nil when none.
    engine::Value get_skin_info_by_book_id(const std::string& book_id) const;

private:
    static engine::Value sorted(engine::Value table);
    TableIndex rows_;
};
