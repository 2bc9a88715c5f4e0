/*
 * Exercises the loaders that turn a saved name into a Value: first a table kept from an earlier
 * load, then the table file, its backup, and last a JSON module under src. Cases write files
 * through FileManipulator, or raw when they need damage, and then load them by name. Kept tables
 * survive from one load to the next, so a case must drop a name before it can see a changed file.
 * The loader with an id differs: it puts the player id before the name and reads the file on each
 * call.
 */
#include "GameEx/Foundations/Utils/SafeRequire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "core/AppGlobals.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using engine::Value;

class SafeRequireTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // Every name a case may have loaded has to be listed here, or its kept table would answer
        // the next case that uses the name. The u7 entry is the player id and the file name
        // joined.
        for (const char* name : {"progress", "account_data", "shipped", "GameEx.Data.shipped", "u7player_bag_data"})
            SAFE_REQUIRE_DROP(name);
        AppGlobals::instance().set_player_id("");
        EngineTest::TearDown();
    }
    // The second argument is the variable name written inside the file; it stays "progress"
    // whatever the file is called, and account_data still loads that way.
    void save(const std::string& file, const Value& t) {
        ASSERT_TRUE(FileManipulator::getInstance().writeToFile(file, "progress", t));
    }
    // A plain write, as damage from outside or a file shipped beside the game would be.
    void put(const std::string& relative, const std::string& text) {
        std::filesystem::path p(data_dir_ + relative);
        // An ofstream does not create directories, so without this a nested path would silently
        // write nothing.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(SafeRequireTest, KeepsTheLoadedTableUntilDropped) {
    save("progress", Value::list({true}));
    Value first = SAFE_REQUIRE("progress");
    // Changes the loaded table in memory only. Seeing this entry through the second load proves
    // that both loads hand out one table and not equal copies.
    first.set(2, true);
    save("progress", Value::list({false}));
    Value second = SAFE_REQUIRE("progress");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second[2].as_bool());
    EXPECT_EQ(SAFE_REQUIRE_NIL("progress"), first);  // one store for both loaders

    SAFE_REQUIRE_DROP("progress");
    Value fresh = SAFE_REQUIRE("progress");
    // Comparing two tables with == asks whether they are the same table; deep_equals compares
    // contents. The reload must be a new table holding what the second save wrote.
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(fresh.deep_equals(Value::list({false})));
}

TEST_F(SafeRequireTest, AFailedLoadKeepsNothing) {
    // With no file present the two loaders differ only in the failure result: an empty table here,
    // nil from the other.
    Value empty = SAFE_REQUIRE("progress");
    EXPECT_TRUE(empty.is_table() && empty.as_table().empty());
    EXPECT_TRUE(SAFE_REQUIRE_NIL("account_data").is_nil());
    // No drop comes between the failed loads and these saves, so the values below can appear only
    // if the failure was not remembered.
    save("progress", Value::list({1}));
    save("account_data", Value::record({{"id", "a"}}));
    EXPECT_EQ(SAFE_REQUIRE("progress")[1].as_int(), 1);
    EXPECT_EQ(SAFE_REQUIRE_NIL("account_data")["id"].as_string(), "a");
}

TEST_F(SafeRequireTest, UnreadableFilesGiveTheFailureResult) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte in the last text. As a plain literal it would end there,
    // leaving a complete file that reads without error.
    for (const auto& text : {""s, "local progress = {"s, "return {}"s, "local progress = {} return progress\0x"s}) {
        SCOPED_TRACE(text);
        put("account_data.dat", text);
        EXPECT_TRUE(SAFE_REQUIRE_NIL("account_data").is_nil());
        EXPECT_TRUE(SAFE_REQUIRE("account_data").as_table().empty());
    }
    EXPECT_TRUE(logged("account_data.dat unreadable"));
}

TEST_F(SafeRequireTest, ReadsTheBackupWhenTheMainFileIsBrokenOrMissing) {
    save("progress", Value::list({1}));
    // The second save moves the first content into the backup, so 1 identifies the backup and 2
    // the main file in the checks below.
    save("progress", Value::list({2}));
    std::string main = FileManipulator::getInstance().pathFor("progress");
    std::string text = *engine::FileUtils::read_file(main);
    put("progress.dat", text.substr(0, text.size() / 2));  // a damaged main file
    EXPECT_EQ(SAFE_REQUIRE("progress")[1].as_int(), 1);
    EXPECT_TRUE(logged("restored from its backup"));

    // Without the drop the kept table would answer, and the missing main file would never be
    // noticed.
    SAFE_REQUIRE_DROP("progress");
    std::filesystem::remove(main);
    EXPECT_EQ(SAFE_REQUIRE("progress")[1].as_int(), 1);
}

TEST_F(SafeRequireTest, AWriteStoppedBeforeItsRenameLeavesTheOldFileWhole) {
    save("progress", Value::list({1}));
    // Formatted as a real save would be, so the leftover is a true prefix of a valid file; only
    // its first nine characters reach the disk.
    std::string next = FileManipulator::getInstance().formatTableToString("progress", Value::list({2}));
    // The temporary of a write that a process (no longer running) did not finish.
    put("progress.dat.tmp.999999999.1", next.substr(0, 9));
    EXPECT_EQ(SAFE_REQUIRE("progress")[1].as_int(), 1);

    save("progress", Value::list({3}));  // the next write goes through and clears what was left
    EXPECT_FALSE(engine::FileUtils::is_file(FileManipulator::getInstance().pathFor("progress") + ".tmp.999999999.1"));
    SAFE_REQUIRE_DROP("progress");
    EXPECT_EQ(SAFE_REQUIRE("progress")[1].as_int(), 3);
}

TEST_F(SafeRequireTest, FallsBackToThePackagedDataModule) {
    put("src/shipped.json", R"({"v": "1.0.0"})");
    // Dots in a module name become directories below src, so GameEx.Data.shipped finds this file
    // while plain shipped finds the one above.
    put("src/GameEx/Data/shipped.json", R"([1, 2])");
    EXPECT_EQ(SAFE_REQUIRE("shipped")["v"].as_string(), "1.0.0");
    EXPECT_EQ(SAFE_REQUIRE("GameEx.Data.shipped").len(), 2);

    // A table file of the same plain name comes first.
    SAFE_REQUIRE_DROP("shipped");
    ASSERT_TRUE(FileManipulator::getInstance().writeStringToFile("shipped", "1.0.3"));
    EXPECT_EQ(SAFE_REQUIRE("shipped").as_string(), "1.0.3");
}

TEST_F(SafeRequireTest, ABrokenDataModuleIsLoggedAndGivesNothing) {
    put("src/shipped.json", "{broken");
    EXPECT_TRUE(SAFE_REQUIRE_NIL("shipped").is_nil());
    EXPECT_TRUE(logged("shipped"));
}

TEST_F(SafeRequireTest, WithIdReadsThePrefixedFileAfreshEveryTime) {
    AppGlobals::instance().set_player_id("u7");
    ASSERT_TRUE(FileManipulator::getInstance().writeToFileWithID("player_bag_data", "player_bag_data",
                                                                 Value::record({{"gold", 9}})));
    EXPECT_TRUE(engine::FileUtils::is_file(data_dir_ + "u7player_bag_data.dat"));
    Value a = SAFE_REQUIRE_WITH_ID("player_bag_data");
    Value b = SAFE_REQUIRE_WITH_ID("player_bag_data");
    // Two different tables with equal contents: each call read the file again and kept no table
    // for the next.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.deep_equals(b));
    EXPECT_EQ(a["gold"].as_int(), 9);

    Value kept = SAFE_REQUIRE("u7player_bag_data");
    SAFE_REQUIRE_WITH_ID("player_bag_data");  // drops the kept copy of the prefixed name
    EXPECT_NE(SAFE_REQUIRE("u7player_bag_data"), kept);
}

TEST_F(SafeRequireTest, WithIdReadsNothingForAnIdThatFailsItsCheck) {
    // A well-formed file placed exactly where the id "sub/x" joined to the name would lead. An
    // empty result therefore means the id was refused, not that the file was missing.
    put("sub/xplayer_bag_data.dat", "local player_bag_data = {\n    gold = 1,\n}\nreturn player_bag_data\n");
    for (const char* id : {"sub/x", ""}) {
        AppGlobals::instance().set_player_id(id);
        EXPECT_TRUE(SAFE_REQUIRE_WITH_ID("player_bag_data").as_table().empty()) << id;
    }
    EXPECT_TRUE(logged("not usable in a file name"));
}
