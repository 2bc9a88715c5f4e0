#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Json.h"

namespace {

std::string nested(int depth, char open, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"k\":";
    text += inner;
    text += std::string(depth, open == '[' ? ']' : '}');
    return text;
}

}  // namespace

// The readers that walk a document recurse once a level: nesting is bounded where the writer
// bounds it, so a hostile file gets an error, not a stack overflow.
TEST(Json, NestingBeyondTheWritersDepthIsRefusedWithAClearError) {
    for (char open : {'[', '{'}) {
        SCOPED_TRACE(open);
        auto deepest = engine::parse_json(nested(200, open, "1"));
        ASSERT_TRUE(deepest);
        EXPECT_NO_THROW(engine::to_json(*deepest));
        for (int depth : {201, 30000}) {
            std::string error;
            EXPECT_FALSE(engine::parse_json(nested(depth, open, "1"), &error)) << depth;
            EXPECT_NE(error.find("nested deeper than 200 levels"), std::string::npos) << error;
        }
    }
}

// Whole numbers past a 64-bit integer are written as doubles, never cast.
TEST(Json, NumbersBeyondEveryIntegerReadAndWriteAsDoubles) {
    auto v = engine::parse_json(R"([1e308, -1e308, 18446744073709551615, 9.3e18, -9223372036854775808])");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[1].as_number(), 1e308);
    EXPECT_EQ((*v)[3].as_number(), 18446744073709551615.0);
    EXPECT_EQ((*v)[5].as_number(), -9223372036854775808.0);
    EXPECT_EQ(engine::to_json(*v), "[1e+308,-1e+308,1.8446744073709552e+19,9.3e+18,-9.223372036854776e+18]");
}

// What a document reads as: the shapes the config tables and level maps rely on.
TEST(Json, DocumentsReadAsTablesInDocumentOrder) {
    struct Case {
        const char* text;
        const char* read;  // written back, or the start of the error
        bool ok;
    };
    const Case cases[] = {
        {R"({"b":1,"a":{"c":[true,"x"]}})", R"({"b":1,"a":{"c":[true,"x"]}})", true},
        {R"([null,2,null,4])", R"({"2":2,"4":4})", true},  // a null keeps its place
        {R"({"a":null,"b":2})", R"({"b":2})", true},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})", true},  // the last value, the first place
        {R"({"a":1,"a":null})", R"({})", true},
        {R"("text")", R"("text")", true},
        {R"([1,])", "[json.exception.parse_error.101]", false},
        {R"({"a":1} x)", "[json.exception.parse_error.101]", false},
        {"", "[json.exception.parse_error.101]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto v = engine::parse_json(c.text, &error);
        ASSERT_EQ(bool(v), c.ok) << error;
        if (c.ok) EXPECT_EQ(engine::to_json(*v), c.read);
        else EXPECT_EQ(error.rfind(c.read, 0), 0u) << error;
    }
}

// Strings and numbers read to the byte and the bit: escapes, surrogate pairs, raw UTF-8, a
// byte-order mark, signed zeros, numbers past every integer and below every double.
TEST(Json, TextAndNumbersReadExactly) {
    struct Case {
        const char* text;
        const char* string;  // the string read, when the text is one
        double number;       // else the number read
    };
    const Case cases[] = {
        {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t", 0},
        {R"("\u00e9\u4E2D\ud83d\ude00")", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", 0},
        {"\"\xE7\xB3\x96\xE6\x9E\x9C \xF4\x8F\xBF\xBF\"", "\xE7\xB3\x96\xE6\x9E\x9C \xF4\x8F\xBF\xBF", 0},
        {"\xEF\xBB\xBF\"bom\"", "bom", 0},
        {" \t\r\n\"spaced\" \n", "spaced", 0},
        {"0.1", nullptr, 0.1},
        {"-2.5e-3", nullptr, -2.5e-3},
        {"1E+2", nullptr, 100},
        {"1e-400", nullptr, 0},
        {"123456789012345678901234567890", nullptr, 123456789012345678901234567890.0},
        {"-9223372036854775809", nullptr, -9223372036854775809.0},
        {"9007199254740993", nullptr, 9007199254740992.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto v = engine::parse_json(c.text, &error);
        ASSERT_TRUE(v) << error;
        if (c.string) EXPECT_EQ(v->as_string(), c.string);
        else EXPECT_EQ(v->as_number(), c.number);
    }
    auto nul = engine::parse_json(R"("a\u0000b")");
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul->as_string(), std::string("a\0b", 3));
    // A whole minus zero is the integer 0; a minus zero with a fraction keeps its sign.
    auto zeros = engine::parse_json("[-0, -0.0, 0e5]");
    ASSERT_TRUE(zeros);
    EXPECT_FALSE(std::signbit((*zeros)[1].as_number()));
    EXPECT_TRUE(std::signbit((*zeros)[2].as_number()));
    EXPECT_FALSE(std::signbit((*zeros)[3].as_number()));
}

// Every text short of the standard is refused, each with the parser's own account of it.
TEST(Json, MalformedTextIsRefusedWithTheParsersReason) {
    const std::string cases[] = {
        "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\\x\"", "\"\\u12\"", "\"a\tb\"", "\"open",
        "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE4\xB8\"", "\"\xFF\"",
        "01", "1.", ".5", "1e", "1e+", "-", "+1", "- 1", "1e400", "-1e400",
        "tru", "nulll", "True", "[1 2]", "[,1]", "{\"a\" 1}", "{\"a\":1,}", "{1:2}", "{\"a\":}",
        "// note\n1", "[1]]", "\"a\"\"b\"", std::string("[1,\0, 2]", 7),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(engine::parse_json(text, &error));
        EXPECT_EQ(error.rfind("[json.exception.", 0), 0u) << error;
    }
}
