/*
 * Checks how FileManipulator turns a Value into Lua source text and saves it as a .dat file in the
 * writable directory. The round trip is the main path: the text is formatted, compared byte for
 * byte, then read by TableFileReader and compared with the value that went in. Other tests cover
 * what cannot be written, the player id in the file name, the backup of the former file and a
 * write that fails and is made up later by SaveQueue.
 */
#include "GameEx/Foundations/Utils/FileManipulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "core/AppGlobals.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

FileManipulator& fm() { return FileManipulator::getInstance(); }

// Takes keys as Values, so that number 1 and string "1" can both stand in one table.
Value keyed(std::initializer_list<std::pair<Value, Value>> entries) {
    Value t = Value::table();
    for (const auto& [k, v] : entries) t.set(k, v);
    return t;
}

struct TextCase {
    const char* what;
    Value table;
    std::string text;  // the whole file for table name "t"
    Value back = Value();  // what reads back, when not the table itself
};

// The expected text fixes the order of keys: strings first, then the numbers counting up from 1,
// then the other numbers, so 0, 1, -2, 2.5 is written as 1, 0, -2, 2.5. A string key stands bare
// only if it is an identifier and no reserved word; "local" and "9a" go in brackets and quotes,
// _ok9 does not.
std::vector<TextCase> text_cases() {
    // Control bytes other than newline and carriage return become a backslash and three decimal
    // digits, 0x1f giving 031; with fewer digits, a digit that follows in the text would be read
    // as part of the number. Numbers switch to exponent form when they need more than fourteen
    // digits: 99999999999999 stays plain, 1e14 has fifteen.
    return {
        {"empty table", Value::table(), "local t = {\n}\nreturn t\n"},
        {"nested table", Value::record({{"a", Value::record({{"b", 1}})}}),
         "local t = {\n    a = {\n        b = 1,\n    },\n}\nreturn t\n"},
        {"sequence", Value::list({10, 20, 30}), "local t = {\n    [1] = 10,\n    [2] = 20,\n    [3] = 30,\n}\nreturn t\n"},
        {"gap after the sequence", keyed({{5, "e"}, {1, "a"}, {2, "b"}}),
         "local t = {\n    [1] = \"a\",\n    [2] = \"b\",\n    [5] = \"e\",\n}\nreturn t\n"},
        {"only key 3", keyed({{3, true}}), "local t = {\n    [3] = true,\n}\nreturn t\n"},
        {"zero, negative and fractional keys", keyed({{0, 1}, {1, 2}, {-2, 3}, {2.5, 4}}),
         "local t = {\n    [1] = 2,\n    [0] = 1,\n    [-2] = 3,\n    [2.5] = 4,\n}\nreturn t\n"},
        {"string keys before number keys", keyed({{1, "n"}, {"1", "s"}}),
         "local t = {\n    [\"1\"] = \"s\",\n    [1] = \"n\",\n}\nreturn t\n"},
        {"keys that are not identifiers",
         keyed({{"12", 1}, {"a-b", 2}, {"a b", 3}, {"local", 4}, {"9a", 5}, {"_ok9", 6}, {"", 7}}),
         "local t = {\n    [\"12\"] = 1,\n    [\"a-b\"] = 2,\n    [\"a b\"] = 3,\n    [\"local\"] = 4,\n"
         "    [\"9a\"] = 5,\n    _ok9 = 6,\n    [\"\"] = 7,\n}\nreturn t\n"},
        {"string escapes", Value::record({{"s", std::string("q\"b\\n\nr\rx\x01y\x1f\t\x7f") + "糖果"}}),
         "local t = {\n    s = \"q\\\"b\\\\n\\nr\\rx\\001y\\031\\009\x7f" "糖果\",\n}\nreturn t\n"},
        {"numbers",
         Value::list({0.5, 3, 1700000000, -2, 1e20, 1e-5, 0.0001, 99999999999999.0, 1e14, 1.0 / 3}),
         "local t = {\n    [1] = 0.5,\n    [2] = 3,\n    [3] = 1700000000,\n    [4] = -2,\n    [5] = 1e+20,\n"
         "    [6] = 1e-05,\n    [7] = 0.0001,\n    [8] = 99999999999999,\n    [9] = 1e+14,\n"
         "    [10] = 0.33333333333333,\n}\nreturn t\n",
         // Fourteen significant digits: a longer fraction comes back rounded.
         Value::list({0.5, 3, 1700000000, -2, 1e20, 1e-5, 0.0001, 99999999999999.0, 1e14, 0.33333333333333})},
        {"booleans", Value::record({{"yes", true}, {"no", false}}),
         "local t = {\n    yes = true,\n    no = false,\n}\nreturn t\n"},
    };
}

}  // namespace

class FileManipulatorTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // The id lives in a singleton and would otherwise reach the next test.
        AppGlobals::instance().set_player_id("");
        EngineTest::TearDown();
    }
    std::string read(const std::string& path) { return engine::FileUtils::read_file(path).value_or("<missing>"); }
};

TEST_F(FileManipulatorTest, WritesTheExactTextAndReadsItBack) {
    for (const auto& c : text_cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fm().formatTableToString("t", c.table), c.text);
        auto back = TableFileReader::read(c.text);
        ASSERT_TRUE(back) << back.error;
        EXPECT_TRUE(back.value->deep_equals(c.back.is_nil() ? c.table : c.back));
    }
}

TEST_F(FileManipulatorTest, StringKeyOneStaysApartFromNumberKeyOne) {
    auto back = TableFileReader::read(fm().formatTableToString("t", keyed({{1, "n"}, {"1", "s"}})));
    ASSERT_TRUE(back);
    EXPECT_EQ((*back.value)[1].as_string(), "n");
    EXPECT_EQ((*back.value)["1"].as_string(), "s");
}

TEST_F(FileManipulatorTest, EveryByteOfAStringReadsBack) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    // The length 4 is needed: without it the string would end at the zero byte and add nothing.
    all += std::string("\0end", 4);
    auto back = TableFileReader::read(fm().formatStringToString(all));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value->as_string(), all);
}

TEST_F(FileManipulatorTest, LeavesOutWhatIsNotTableFileData) {
    Value t = Value::record({{"fn", engine::ValueFunction([](const engine::Args&) { return Value(); })},
                             {"inf", INFINITY},
                             {"nan", NAN},
                             {"node", Value(engine::make<engine::Ref>())},
                             {"kept", 1}});
    // The key cannot be written either, so the entry goes although its value could be.
    t.set(-INFINITY, 2);
    EXPECT_EQ(fm().formatTableToString("t", t), "local t = {\n    kept = 1,\n}\nreturn t\n");
}

TEST_F(FileManipulatorTest, ATableInsideItselfIsAnAssertion) {
    Value t = Value::table();
    t.set("inner", Value::record({{"back", t}}));
    EXPECT_THROW(fm().formatTableToString("t", t), AssertionFailure);
    t.set("inner", Value());  // break the cycle so the tables are freed
}

TEST_F(FileManipulatorTest, ASharedSubTableIsWrittenWhereverItIsReached) {
    // Reached twice but not inside itself: the check for cycles may count only the tables still
    // open, not all tables seen.
    Value shared = Value::list({1});
    auto back = TableFileReader::read(fm().formatTableToString("t", Value::record({{"a", shared}, {"b", shared}})));
    ASSERT_TRUE(back);
    EXPECT_TRUE((*back.value)["b"].deep_equals(shared));
}

TEST_F(FileManipulatorTest, FormatsATableAtTheGivenDepth) {
    // Depth 2 indents the entries by 2 * 4 spaces and the closing brace by 1 * 4; the opening
    // brace gets none because it follows "key = ".
    EXPECT_EQ(fm().formatTable(Value::list({1}), 2), "{\n        [1] = 1,\n    }");
}

TEST_F(FileManipulatorTest, PathIsTheWritableDirectory) {
    EXPECT_EQ(fm().getPath(), data_dir_);
    EXPECT_EQ(fm().pathFor("account_data"), data_dir_ + "account_data.dat");
}

TEST_F(FileManipulatorTest, WriteToFileWithIdPrefixesTheFileNameOnly) {
    AppGlobals::instance().set_player_id("10086");
    // The id stays out of the variable name, as a Lua name cannot begin with a digit.
    ASSERT_TRUE(fm().writeToFileWithID("player_bag_data", "player_bag_data", Value::record({{"gold", 5}})));
    EXPECT_EQ(read(data_dir_ + "10086player_bag_data.dat"),
              "local player_bag_data = {\n    gold = 5,\n}\nreturn player_bag_data\n");
}

TEST_F(FileManipulatorTest, AnIdThatFailsItsCheckWritesNothing) {
    // The id would become part of a path here, so a separator in it must stop the write before a
    // file is made.
    AppGlobals::instance().set_player_id("../x");
    EXPECT_FALSE(fm().writeToFileWithID("player_bag_data", "player_bag_data", Value::table()));
    EXPECT_TRUE(logged("not usable in a file name"));
    EXPECT_TRUE(std::filesystem::is_empty(data_dir_));
}

TEST_F(FileManipulatorTest, StringFileReadsBackAsItsText) {
    ASSERT_TRUE(fm().writeStringToFile("current_version", "1.0.7"));
    std::string text = read(data_dir_ + "current_version.dat");
    EXPECT_EQ(text, "local str = \"1.0.7\"\nreturn str\n");
    auto back = TableFileReader::read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value->as_string(), "1.0.7");
}

TEST_F(FileManipulatorTest, RewriteKeepsThePreviousGenerationAsBackup) {
    ASSERT_TRUE(fm().writeToFile("progress", "progress", Value::list({1})));
    ASSERT_TRUE(fm().writeToFile("progress", "progress", Value::list({2})));
    EXPECT_NE(read(data_dir_ + "progress.dat").find("[1] = 2"), std::string::npos);
    EXPECT_NE(read(data_dir_ + "progress.dat.bak").find("[1] = 1"), std::string::npos);
}

TEST_F(FileManipulatorTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(fm().writeToFile("progress", "progress", Value::list({1})));
    std::string before = read(data_dir_ + "progress.dat");
    {
        // The limit ends with this block, so the flush below can write. The refused table stays
        // queued meanwhile, and the file keeps the first one until then.
        testenv::FileSizeLimit full_disk(8);  // the temporary cannot be written
        EXPECT_FALSE(fm().writeToFile("progress", "progress", Value::list({2})));
    }
    EXPECT_TRUE(logged("could not save progress"));
    EXPECT_EQ(read(data_dir_ + "progress.dat"), before);
    // The disk has room again by the end: the flush at exit writes what was refused.
    EXPECT_TRUE(engine::SaveQueue::flush());
    EXPECT_EQ(read(data_dir_ + "progress.dat"), fm().formatTableToString("progress", Value::list({2})));
}

TEST_F(FileManipulatorTest, ATableNameThatIsNotAnIdentifierIsAnAssertion) {
    // The name becomes a Lua variable, and "local two words = ..." would not load. The check comes
    // before any file is made.
    EXPECT_THROW(fm().writeToFile("x", "two words", Value::table()), AssertionFailure);
    EXPECT_FALSE(engine::FileUtils::is_file(data_dir_ + "x.dat"));
}
