#include "core/WarnStrFunc.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

// Three distinct three-byte characters and a letter that is in no listed word.
const std::string A = "甲", B = "乙", C = "丙";

struct Case {
    std::vector<std::string> list;
    std::string text;
    bool found;
    std::string masked;
};

TEST(WarnStrFunc, FindsAndMasksListedWords) {
    const Case cases[] = {
        {{A}, "x" + A, true, "x*"},
        {{A}, "x " + A, true, "x**"},  // the space before the word goes with it
        {{A}, A + " " + A, true, "***"},
        {{A}, " x" + A, true, " x*"},
        {{A + B}, A + " " + B, true, "***"},  // a space inside the word is skipped and masked
        {{A + B}, A + C, false, A + C},
        {{A, A + B}, A + B, true, "*" + B},  // the shorter word wins
        {{A + B + C, B}, A + B, true, A + "*"},  // the end of the text inside ABC still tries B
        {{A + B + C, B}, A + B + "x", true, A + "*x"},
        {{A + B + C, B}, A + B + C, true, "***"},
        {{A}, "", false, ""},
        {{A}, "   ", false, "   "},
        {{"ab"}, "AB", false, "AB"},  // letters match in their own case only
        {{"", A, A}, A, true, "*"},  // empty entries skipped, repeats change nothing
    };
    for (const auto& c : cases) {
        WarnStrFunc filter(c.list);
        EXPECT_EQ(filter.isWarningInPutStr(c.text), c.found) << "text «" << c.text << "»";
        EXPECT_EQ(filter.warningStrGsub(c.text), c.masked) << "text «" << c.text << "»";
    }
}

TEST(WarnStrFunc, CutsTextsIntoUnitsWithoutDecoding) {
    // A two-byte character takes the next byte with it; a text that ends early keeps what is left.
    EXPECT_EQ(WarnStrFunc::getCharArray("é1a"), (std::vector<std::string>{"é1", "a"}));
    EXPECT_EQ(WarnStrFunc::getCharArray(A + "x"), (std::vector<std::string>{A, "x"}));
    EXPECT_EQ(WarnStrFunc::getCharArray("\xe7\x94"), (std::vector<std::string>{"\xe7\x94"}));
}

class ShippedWordList : public testenv::EngineTest {};

TEST_F(ShippedWordList, RefusesNicknamesWithListedWords) {
    auto& filter = WarnStrFunc::getInstance();
    EXPECT_TRUE(filter.isWarningInPutStr("我是笨蛋"));
    EXPECT_TRUE(filter.isWarningInPutStr("官 方客服"));
    EXPECT_FALSE(filter.isWarningInPutStr("糖果小能手"));
    EXPECT_EQ(filter.warningStrGsub("外挂大王"), "**大王");
}

}  // namespace
