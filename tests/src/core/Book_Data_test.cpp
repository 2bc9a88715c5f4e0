/*
 * Checks the album of cards: its order, its frame pictures, and the way from a card to its skin
 * and on to the role of that skin. Book_Data sorts the table it is given by generate_mission_id,
 * in place, and its lookups return rows of that same table. The chain test joins Book_Data,
 * Skin_Data and Role_Data by skin_id and role_id.
 */
#include "core/Book_Data.h"

#include <gtest/gtest.h>

#include "core/Role_Data.h"
#include "core/Skin_Data.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using BookDataTest = testenv::EngineTest;

TEST_F(BookDataTest, AlbumIsSortedByTheLevelThatDropsEachCard) {
    Value album = Book_Data::getInstance().get_book_info_vector();
    ASSERT_EQ(album.len(), 48);
    const char* first[] = {"book_001", "book_002", "book_006", "book_003", "book_007", "book_008",
                           "book_004", "book_009", "book_005", "book_010", "book_011"};
    // Value lists count from 1 and the C++ array from 0, hence i + 1.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(album[i + 1]["book_id"].as_string(), first[i]) << "position " << i + 1;
    // Comparing the ids as text agrees with the order of levels because the numbers are padded:
    // mission_008 sorts before mission_010.
    for (int i = 2; i <= 48; ++i)
        EXPECT_LT(album[i - 1]["generate_mission_id"].as_string(), album[i]["generate_mission_id"].as_string());
    // book_006 sits third after sorting, so a lookup that went by the number in the id would
    // return another row.
    EXPECT_EQ(Book_Data::getInstance().get_book_info_by_id("book_006"), album[3]);
}

TEST_F(BookDataTest, SortingOrdersAFixtureByLevelWhateverTheIdentifiers) {
    Value table = Value::list({Value::record({{"book_id", "book_003"}, {"generate_mission_id", "mission_010"}}),
                               Value::record({{"book_id", "book_006"}, {"generate_mission_id", "mission_008"}}),
                               Value::record({{"book_id", "book_001"}, {"generate_mission_id", "mission_002"}})});
    // The rows are read back through table, which shows that the caller's own table was reordered.
    // Sorting by book_id would put book_003 ahead of book_006.
    Book_Data album(table);
    EXPECT_EQ(table[1]["book_id"].as_string(), "book_001");
    EXPECT_EQ(table[2]["book_id"].as_string(), "book_006");
    EXPECT_EQ(table[3]["book_id"].as_string(), "book_003");
    EXPECT_EQ(album.get_book_info_by_id("book_003"), table[3]);
}

TEST_F(BookDataTest, FramePictures) {
    Book_Data& books = Book_Data::getInstance();
    // Ranks 1 to 3 have a frame; 0 and 4, just outside, give nullopt.
    const std::pair<int, std::optional<std::string>> cases[] = {{0, std::nullopt},
                                                                {1, "images/book/book_101.png"},
                                                                {2, "images/book/book_102.png"},
                                                                {3, "images/book/book_103.png"},
                                                                {4, std::nullopt}};
    for (const auto& [rank, picture] : cases) EXPECT_EQ(books.get_rank_res_by_res(rank), picture) << rank;
    EXPECT_EQ(books.get_book_unlock_res(), "images/book/book_100.png");
}

// What a completed skin announces: its role when it is the role's first skin, else itself, or
// nothing for a skin of no role.
std::string announcement(const std::string& card) {
    Value skin = Book_Data::getInstance().get_skin_info_by_book_id(card);
    if (skin.is_nil()) return "";
    std::string skin_id = skin["skin_id"].as_string();
    Value role = Skin_Data::getInstance().get_role_by_skin_id(skin_id);
    if (role.is_nil()) return "";
    std::string role_id = role["role_id"].as_string();
    // A first skin stands for its role: book_016 gives role_201, while book_009 gives skin_203
    // because another skin comes first in that role.
    return Role_Data::getInstance().get_first_skin_id_by_role_id(role_id) == skin_id ? role_id : skin_id;
}

TEST_F(BookDataTest, CardToSkinToRoleChain) {
    const std::pair<const char*, const char*> cases[] = {
        {"book_009", "skin_203"}, {"book_016", "role_201"}, {"book_017", "role_201"}, {"book_019", "role_201"},
        {"book_001", "skin_102"}, {"book_041", "role_501"}, {"book_012", ""},         {"book_015", ""},
        {"book_024", ""},         {"book_049", ""},         {"book_099", ""}};
    for (auto [card, result] : cases) EXPECT_EQ(announcement(card), result) << card;
    EXPECT_EQ(Book_Data::getInstance().get_skin_info_by_book_id("book_009")["skin_id"].as_string(), "skin_203");
}

}  // namespace
