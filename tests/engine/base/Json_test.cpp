#include <gtest/gtest.h>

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
