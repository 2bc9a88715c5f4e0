#include "GameEx/Foundations/NameTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Names filed in any order, some taken out and filed again, are all found with their own
// values, and nothing else is; sizes run past the point where a search halves the keys.
TEST(NameTable, EveryFiledNameFindsItsOwnValueWhateverTheOrderOfFilingAndErasing) {
    for (int count : {1, 3, 17, 90}) {
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.push_back("name_table_" + std::to_string(count) + "_" + std::to_string(i));
        std::mt19937 shuffle(static_cast<unsigned>(count));
        std::shuffle(texts.begin(), texts.end(), shuffle);
        NameTable<std::string> table;
        for (const auto& t : texts) table[t] = t;
        table[texts[0]] = texts[0];  // filing a name again keeps one entry
        ASSERT_EQ(table.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); i += 2) EXPECT_TRUE(table.erase(texts[i]));
        EXPECT_FALSE(table.erase(texts[0])) << "already gone";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string* v = table.find(texts[i]);
            if (i % 2 == 0) {
                EXPECT_EQ(v, nullptr) << texts[i];
            } else {
                ASSERT_NE(v, nullptr) << texts[i];
                EXPECT_EQ(*v, texts[i]);
            }
        }
        EXPECT_EQ(table.find("name_table_never_filed"), nullptr);
        table[texts[0]] = "again";
        ASSERT_NE(table.find(texts[0]), nullptr);
        EXPECT_EQ(*table.find(texts[0]), "again");
    }
}
