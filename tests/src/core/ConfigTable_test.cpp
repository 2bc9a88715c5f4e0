/*
 * Checks how ConfigTable::load turns a JSON file of the script folder into a Value table, and what
 * it does when it cannot. Tests put their own files into the writable data folder, load them by
 * name and look in the log for the cause. A failed load gives the caller an empty table, which a
 * data class such as Bag_Data reads as one without rows.
 */
#include "core/ConfigTable.h"

#include <gtest/gtest.h>

#include "core/Bag_Data.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

class ConfigTableTest : public testenv::EngineTest {
protected:
    void write_table(const std::string& name, const std::string& text) {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + "res/script/" + name + ".json", text));
    }
    // Table name and cause must be in the same line, so that a report about another table does not
    // count.
    bool reported(const std::string& name, const std::string& cause) const {
        for (const auto& line : log_lines())
            if (line.rfind("config table " + name + ": ", 0) == 0 && line.find(cause) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ConfigTableTest, TableIsLoadedOnceAndSharedUnderBothNameForms) {
    Value a = ConfigTable::load("script/bag_info");
    Value b = ConfigTable::load("script.bag_info");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.len(), 21);
    EXPECT_EQ(a[1]["item_name"].as_string(), "体力");
}

TEST_F(ConfigTableTest, ObjectKeysBecomeWholeNumbers) {
    Value caps = ConfigTable::load("script/energy_toplimit_info");
    EXPECT_EQ(caps[27].as_int(), 1440);
    // JSON keys are text; the loader makes "27" the number 27, so the text finds nothing any more.
    EXPECT_TRUE(caps["27"].is_nil());
    Value missions = ConfigTable::load("script/mission_info");
    EXPECT_EQ(missions[0]["mission_id"].as_string(), "mission_0");
}

TEST_F(ConfigTableTest, WritableCopyShadowsThePackagedTable) {
    engine::FileUtils::instance().set_package_root(std::string(FIXTURE_DIR) + "/config");
    // Written before the first load of this name, because a table is kept once it is loaded.
    write_table("shadow_probe", R"([{"probe": "hot update"}])");
    EXPECT_EQ(ConfigTable::load("script/shadow_probe")[1]["probe"].as_string(), "hot update");
}

TEST_F(ConfigTableTest, MissingOrMalformedTableIsReportedByNameAndReadsEmpty) {
    struct Case {
        std::string name, text, cause;
    };
    const Case cases[] = {
        {"no_such_table", "", "not found (script/no_such_table.json)"},
        {"broken_json", R"({"1": {"a": )", "res/script/broken_json.json: "},
        {"not_rows", "42", "not a table of rows"},
        {"word_key", R"({"one": {"a": 1}})", "key \"one\" is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means that no file is written, which makes the case of the missing table.
        if (!c.text.empty()) write_table(c.name, c.text);
        Value table = ConfigTable::load("script/" + c.name);
        ASSERT_TRUE(table.is_table());
        EXPECT_TRUE(table.as_table().empty());
        EXPECT_TRUE(reported("script/" + c.name, c.cause));
    }
    Bag_Data empty(ConfigTable::load("script/not_rows"));
    EXPECT_TRUE(empty.get_bag_info_by_id("item_01").is_nil());
    EXPECT_EQ(empty.get_bag_info_vector().len(), 0);
}

TEST_F(ConfigTableTest, NamesThatLeaveTheTableFoldersAreRefused) {
    for (const char* name : {"../secret", "/etc/passwd", "script//x", ""}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ConfigTable::load(name).as_table().empty());
        EXPECT_TRUE(reported(name, "bad table name"));
    }
}

}  // namespace
