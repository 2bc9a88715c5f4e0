/*
 * Feeds TableFileReader text in the shape of a saved file, a local variable given a value and then
 * returned, and checks which spellings it takes. A result converts to true when a value was read;
 * otherwise it carries an error text. The accepted forms are narrow on purpose of the checks here:
 * anything beyond one declaration and its matching return must fail, as must a file cut short.
 */
#include "GameEx/Foundations/Utils/TableFileReader.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/Utils/FileManipulator.h"

using engine::Value;

TEST(TableFileReader, AcceptsTheFormsWithAnySpacing) {
    auto r = TableFileReader::read("  local\tsave\r\n=\n{a=1,[2]=\"x\" , [\"k k\"]={[-1.5e+3]=false}}return save");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ((*r.value)["a"].as_number(), 1);
    EXPECT_EQ((*r.value)[2].as_string(), "x");
    // The key -1.5e+3 is read as the number -1500, so the path goes through the text key "k k" and
    // then that number.
    EXPECT_FALSE(r.value->path({"k k", -1500}).as_bool());
}

TEST(TableFileReader, ReadsAStringFile) {
    auto r = TableFileReader::read("local str = \"2.3.1\"\nreturn str\n");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.value->as_string(), "2.3.1");
}

TEST(TableFileReader, RejectsWhatIsNotATableFile) {
    // Each text strays from the accepted form. Some would be fine in a looser reader: entries
    // without a key, single quotes, comments, hexadecimal or a bare ".5". Others hold values that
    // do not fit: the escape 300 exceeds a byte's 255, and 1e999 overflows a double.
    const char* cases[] = {
        "",
        " \n\t",
        "save = {}",
        "local save = {}",
        "local save = {} return other",
        "local save {} return save",
        "local local = {} return local",
        "local save = {} return save; os.exit()",
        "local save = {} return save return save",
        "local save = {a = os.time()} return save",
        "local save = {a = 1 b = 2} return save",
        "local save = {a = 1,,} return save",
        "local save = {1, 2} return save",
        "local save = {[a] = 1} return save",
        "local save = {true = 1} return save",
        "local save = {a = nil} return save",
        "local save = {a = 'x'} return save",
        "local save = {a = \"x} return save",
        "local save = {a = \"\\q\"} return save",
        "local save = {a = \"\\30\"} return save",
        "local save = {a = \"\\300\"} return save",
        "local save = {a = 1.} return save",
        "local save = {a = .5} return save",
        "local save = {a = 0x10} return save",
        "local save = {a = 1e} return save",
        "local save = {a = 1e999} return save",
        "local save = {a = -} return save",
        "local save = -- note\n{} return save",
        "local save = {[\"a\"] = 1",
    };
    for (const char* text : cases) {
        auto r = TableFileReader::read(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(TableFileReader, EveryTruncationOfAFileIsUnreadable) {
    // The name mixes multibyte text, quotes and a line feed, so cuts also fall inside characters
    // and escapes; the list holds a nested record so that they fall at several depths.
    Value data = Value::record({{"name", "糖\"1\"\n"}, {"levels", Value::list({3, 2.5, Value::record({{"s", true}})})}});
    std::string text = FileManipulator::getInstance().formatTableToString("save", data);
    // Only the final line feed may go.
    for (std::size_t n = 0; n + 1 < text.size(); ++n) EXPECT_FALSE(TableFileReader::read(text.substr(0, n))) << n;
    auto whole = TableFileReader::read(text.substr(0, text.size() - 1));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole.value->deep_equals(data));
}

TEST(TableFileReader, DeepNestingFailsInsteadOfExhaustingTheStack) {
    std::string text = "local save = " + std::string(100000, '{') + std::string(100000, '}') + " return save";
    EXPECT_FALSE(TableFileReader::read(text));
}
