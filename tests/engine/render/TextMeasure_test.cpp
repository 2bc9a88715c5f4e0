/*
 * Tests the UTF-8 decoder and the text measure, where broken bytes count as replacement
 * characters. Tables of cases drive the first two tests; the last installs its own measurer and
 * then returns to the estimate.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextMeasure.h"
#include "engine/render/Utf8.h"

using engine::Size;
using engine::TextMeasure;
using engine::Utf8;

TEST(Utf8, DecodesTextAndReadsEachBrokenByteAsOneReplacement) {
    struct Case {
        std::string bytes;
        std::u32string code_points;
        bool valid;
    };
    // Validity cannot be told from the decoded text: EF BF BD and a lone broken byte both give
    // U+FFFD, but only the first is valid.
    const Case cases[] = {
        {"a糖", U"a糖", true},
        {"\xF0\x9F\x8D\xAC", U"\U0001F36C", true},
        {"\xEF\xBF\xBD", U"\uFFFD", true},              // a replacement character written as such
        {"\xE7\xB3", U"\uFFFD\uFFFD", false},            // cut short at the end
        {"\x80x", U"\uFFFDx", false},                    // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},  // surrogate
        {"\xE7x\xB3", U"\uFFFDx\uFFFD", false},
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (std::size_t i = 0; i < c.bytes.size();) {
            char32_t cp;
            std::size_t next = Utf8::next(c.bytes, i, cp);
            // The loop moves only by what next() returns, so a call that did not advance would
            // keep it running forever; the assert ends the test instead.
            ASSERT_GT(next, i);
            got += cp;
            i = next;
        }
        EXPECT_EQ(got, c.code_points) << c.bytes;
        EXPECT_EQ(Utf8::valid(c.bytes), c.valid) << c.bytes;
    }
}

TEST(TextMeasure, EstimateGivesWideCharactersAFullEm) {
    struct Case {
        std::string text;
        double size;
        Size expected;
    };
    // The expected widths are 1 em for a wide character, 0.55 for a narrow one and 0.3 for a
    // space, and the height is 1.2 times the size. Empty text keeps its height.
    const Case cases[] = {
        {"糖果", 40, {80, 48}},
        {"ab c", 100, {55 + 55 + 30 + 55, 120}},
        {"ＡＢ", 10, {20, 12}},  // full-width forms
        {"", 50, {0, 60}},
        {"\xE7\xB3", 10, {11, 12}},  // two broken bytes, two narrow replacements
    };
    for (const Case& c : cases) {
        Size got = TextMeasure::estimate(c.text, c.size);
        EXPECT_NEAR(got.width, c.expected.width, 1e-9) << c.text;
        EXPECT_NEAR(got.height, c.expected.height, 1e-9) << c.text;
    }
}

TEST(TextMeasure, InstalledMeasurerIsUsedUntilCleared) {
    // A thousand units per byte is far from the estimate, so a width of 2000 for "ab" shows that
    // this function was called.
    TextMeasure::set_measurer([](const std::string& s, double size) { return Size(s.size() * 1000.0, size); });
    EXPECT_EQ(TextMeasure::measure("ab", 10), Size(2000, 10));
    TextMeasure::set_measurer(nullptr);
    EXPECT_EQ(TextMeasure::measure("ab", 10), TextMeasure::estimate("ab", 10));
}
