// Every identifier that one table names must resolve in the table that defines it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "core/Bag_Data.h"
#include "core/Book_Data.h"
#include "core/ConfigTable.h"
#include "core/Gift_Data.h"
#include "core/Mission_Data.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "core/Skin_Data.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// Finds the tables by listing the script folder, so that a new table is covered without a change
// here, and gathers their strings so that those shaped like identifiers can be looked up.
class ConfigReferencesTest : public testenv::EngineTest {
protected:
    // The configuration tables; the key, text and word tables of the resource lookup beside them
    // are keyed by name or are plain lists, and have their own tests.
    static std::vector<std::string> table_names() {
        // Names without extension, as stem() gives them. A new lookup table keyed by words has to
        // be added here, or the tests below would load it as a configuration table and fail on its
        // keys.
        const std::set<std::string> lookup = {"sprite_res_key", "spine_res_key", "particle_res_key",
                                              "font_res_key",   "audio_res_key", "text_string",
                                              "tips_string",    "carrow_warn_str"};
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_ROOT) + "/res/script"))
            if (entry.path().extension() == ".json" && !lookup.count(entry.path().stem().string()))
                names.push_back(entry.path().stem().string());
        // The order of a directory listing is unspecified; sorting gives the same order of checks
        // on each run.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every string value and key of a table, nested ones included.
    static void collect(const Value& v, std::vector<std::string>* out) {
        if (v.is_string()) out->push_back(v.as_string());
        // Ends the recursion for plain values. Tables read from JSON cannot contain themselves, so
        // the depth is that of the file's nesting.
        if (!v.is_table()) return;
        v.as_table().for_each([&](const Value& k, const Value& x) {
            // Keys can be identifiers too. Field names such as item_id are gathered as well, but
            // do no harm: the patterns below want digits after the underscore.
            if (k.is_string()) out->push_back(k.as_string());
            collect(x, out);
        });
    }
};

TEST_F(ConfigReferencesTest, EveryTableLoadsWithRows) {
    for (const auto& name : table_names()) {
        // A failed load gives an empty table and no exception, so the test for rows is also the
        // test for loading.
        Value table = ConfigTable::load("script/" + name);
        EXPECT_FALSE(table.as_table().empty()) << name;
    }
    // The message after << is evaluated just when the expectation fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(log_lines().empty()) << log_lines().front();
}

TEST_F(ConfigReferencesTest, EveryNamedIdentifierResolves) {
    // Three skins that no role lists name cards outside the album: they can never be unlocked.
    std::set<std::string> unreachable;
    for (const char* skin : {"skin_304", "skin_404", "skin_503"})
        for (const Value& card :
             Skin_Data::getInstance().get_skin_info_by_id(skin)["unlock_condition"].as_table().sequence()) {
            // Checks that the exception still holds: once such a card enters the album this fails,
            // and its skin has to leave the list above.
            EXPECT_TRUE(Book_Data::getInstance().get_book_info_by_id(card.as_string()).is_nil()) << card.as_string();
            unreachable.insert(card.as_string());
        }
    // Holds unreachable by reference and is copied into the table below, so the set has to live as
    // long as that table.
    auto card_resolves = [&](const std::string& id) {
        return Book_Data::getInstance().get_book_info_by_id(id).is_table() || unreachable.count(id) > 0;
    };
    // Each pattern is paired with the lookup that must find the id. A pattern has to fit the whole
    // string, so a path such as images/book/book_101.png is not taken for a card.
    const std::vector<std::pair<std::regex, std::function<bool(const std::string&)>>> families = {
        {std::regex("item_[0-9]+"), [](auto& id) { return Bag_Data::getInstance().get_bag_info_by_id(id).is_table(); }},
        {std::regex("skin_[0-9]+"),
         [](auto& id) { return Skin_Data::getInstance().get_skin_info_by_id(id).is_table(); }},
        {std::regex("role_[0-9]+"),
         [](auto& id) { return Role_Data::getInstance().get_role_info_by_id(id).is_table(); }},
        {std::regex("skill_[0-9]+"),
         [](auto& id) { return Skill_Data::getInstance().get_skill_info_by_id(id).is_table(); }},
        {std::regex("gift_[0-9]+"),
         [](auto& id) { return Gift_Data::getInstance().get_gift_info_by_id(id).is_table(); }},
        {std::regex("book_[0-9]{3}"), card_resolves},
        {std::regex("mission_[0-9]+"),
         [](auto& id) {
             // substr(8) drops "mission_", so mission_012 asks for level 12. stoi ignores leading
             // zeros and would find the same row for mission_12; comparing the row's own id
             // catches such a spelling.
             Value row = Mission_Data::getInstance().get_mission_info_by_level(std::stoi(id.substr(8)));
             return row.is_table() && row["mission_id"].as_string() == id;
         }},
    };
    // Counts the matches, so that the test cannot pass because no string fitted a pattern.
    int checked = 0;
    for (const auto& name : table_names()) {
        std::vector<std::string> strings;
        collect(ConfigTable::load("script/" + name), &strings);
        for (const auto& s : strings)
            for (const auto& [pattern, resolves] : families)
                if (std::regex_match(s, pattern)) {
                    ++checked;
                    EXPECT_TRUE(resolves(s)) << s << " in " << name;
                }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ConfigReferencesTest, SkinsOfTheRolesAndSkin204NameExactlyTheAlbumOnceEach) {
    std::map<std::string, int> named;
    std::vector<Value> skins;
    for (const Value& role : Role_Data::getInstance().get_role_info_vector().as_table().sequence()) {
        // The skill is stored with the role and again with each of its skins; the two must agree.
        std::string skill = role["skill_id"].as_string();
        for (const Value& id : role["skin_id_list"].as_table().sequence()) {
            Value skin = Skin_Data::getInstance().get_skin_info_by_id(id.as_string());
            // Stops at an id without a row, because the fields of the skin are read next.
            ASSERT_TRUE(skin.is_table()) << id.describe();
            EXPECT_EQ(skin["skill_id"].as_string(), skill) << id.describe();
            skins.push_back(skin);
        }
    }
    // Added by hand because it is expected in no role's list; if a role listed it as well, any
    // card it names would be counted twice.
    skins.push_back(Skin_Data::getInstance().get_skin_info_by_id("skin_204"));
    // An empty string in unlock_condition names no card; counting it would make named one larger
    // than the album.
    for (const Value& skin : skins)
        for (const Value& card : skin["unlock_condition"].as_table().sequence())
            if (!card.as_string().empty()) ++named[card.as_string()];
    Value album = Book_Data::getInstance().get_book_info_vector();
    // The sizes are compared before the loop, since named[...] inserts a 0 for a card that no skin
    // names. Equal sizes and a count of 1 for each album card mean that both hold the same cards.
    EXPECT_EQ(named.size(), static_cast<std::size_t>(album.len()));
    for (const Value& card : album.as_table().sequence())
        EXPECT_EQ(named[card["book_id"].as_string()], 1) << card["book_id"].as_string();
}

TEST_F(ConfigReferencesTest, CardsDropAtDistinctCampaignLevels) {
    std::set<std::string> levels;
    for (const Value& card : Book_Data::getInstance().get_book_info_vector().as_table().sequence()) {
        std::string id = card["generate_mission_id"].as_string();
        Value row = Mission_Data::getInstance().get_mission_info_by_id(id);
        int level = row["mission_level"].as_int();
        // The row found by id must also be the one found by the level it states. The range is
        // tested first, so the lookup by level runs just for 1 to 160.
        EXPECT_TRUE(level >= 1 && level <= 160 && Mission_Data::getInstance().get_mission_info_by_level(level) == row)
            << id;
        EXPECT_TRUE(levels.insert(id).second) << id << " drops two cards";
        int rank = card["books_rank"].as_int();
        EXPECT_TRUE(rank >= 1 && rank <= 3) << card["book_id"].as_string();
    }
}

TEST_F(ConfigReferencesTest, EachGiftIsGivenAtTheLevelItsToastNames) {
    std::map<std::string, int> given_at;
    for (int level = 1; level <= 160; ++level) {
        std::string opens = Mission_Data::getInstance().get_mission_info_by_level(level)["new_system"].to_string();
        // rfind with position 0 looks at the start of the string alone, so levels whose new_system
        // holds something else are passed over.
        if (opens.rfind("gift_", 0) == 0) {
            EXPECT_TRUE(given_at.emplace(opens, level).second) << opens;
        }
    }
    Value gifts = Gift_Data::getInstance().get_gift_info_vector();
    EXPECT_EQ(given_at.size(), static_cast<std::size_t>(gifts.len()));
    for (const Value& gift : gifts.as_table().sequence()) {
        std::string id = gift["gift_id"].as_string();
        // The character after the number matters: without it the toast for level 1 would also fit
        // a text that names level 12. A gift given at no level reads as level 0 here, and the
        // comparison fails.
        std::string toast = "到达第" + std::to_string(given_at[id]) + "关";
        EXPECT_EQ(gift["click_text"].as_string().rfind(toast, 0), 0u) << id;
    }
}

TEST_F(ConfigReferencesTest, CampaignRowsKeepTheirFormAndRiseInDifficulty) {
    Value table = Mission_Data::getInstance().get_mission_info_vector();
    ASSERT_EQ(table.len(), 160);
    double previous = 0;
    for (int level = 1; level <= 160; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Value row = table[level];
        char id[16];
        // "mission_" and three digits take 12 of the 16 bytes, the end mark included.
        std::snprintf(id, sizeof id, "mission_%03d", level);
        EXPECT_EQ(row["mission_id"].as_string(), id);
        EXPECT_EQ(row["mission_level"].as_int(), level);
        Value goal = row["star_goal"];
        ASSERT_EQ(goal.len(), 3);
        EXPECT_LT(goal[1].as_number(), goal[2].as_number());
        EXPECT_LT(goal[2].as_number(), goal[3].as_number());
        // The first goal must also rise from level to level; previous starts at 0, so that of
        // level 1 has to be positive.
        EXPECT_GT(goal[1].as_number(), previous);
        previous = goal[1].as_number();
        EXPECT_EQ(row["reward_rate"].len(), 3);
        // The two fields come together or not at all.
        EXPECT_EQ(row["random_seed"].is_nil(), row["tutorial_config"].is_nil());
    }
}

}  // namespace
