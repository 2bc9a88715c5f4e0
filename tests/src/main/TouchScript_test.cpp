/*
 * Checks the text form of touch scripts in both directions. TouchScript::parse turns lines into
 * timed entries or stops with an error naming the file and line, and text() writes entries back so
 * that parse can read them again. Round trips therefore appear for touches, items, keys and typed
 * text. The remaining tests cover refused input: malformed lines, scripts past the size limits and
 * a path that is no regular file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/TouchScript.h"
#include "support/TestEnv.h"

TEST(TouchScript, ReadsTimedTouchesSkippingBlankAndCommentLines) {
    std::string error;
    // Six lines give four entries, as the comment and the blank line yield none. The move line
    // ends in a carriage return and line feed, and the return must not end up in its last number.
    auto script = TouchScript::parse("# a drag\n0.5 down 100 200\n\n0.75 move 130.5 200\r\n1 up 130.5 200\n2 cancel 0 0\n",
                                     "drag.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->touches().size(), 4u);
    EXPECT_EQ(script->touches()[1].kind, TouchScript::Kind::Move);
    EXPECT_DOUBLE_EQ(script->touches()[1].time, 0.75);
    EXPECT_DOUBLE_EQ(script->touches()[1].location.x, 130.5);
    EXPECT_EQ(script->touches()[3].kind, TouchScript::Kind::Cancel);
}

TEST(TouchScript, AnUnreadableLineIsNamedWithItsFileLineAndCause) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Times may not be negative or run backwards. 1e999 is too large for a double, and nan is
    // refused although common number readers accept it. The two text cases are a three-byte UTF-8
    // sequence cut short and an overlong encoding of a slash.
    const Case cases[] = {
        {"0.5 down 100\n", "t.txt:1: expected \"<seconds> <down|move|up|cancel> <x> <y>\", got 3 fields"},
        {"0.5 down 1 2\nsoon up 1 2\n", "t.txt:2: the time \"soon\" is not a number of seconds >= 0"},
        {"-1 down 1 2\n", "t.txt:1: the time \"-1\" is not a number of seconds >= 0"},
        {"1 down 1 2\n0.5 up 1 2\n", "t.txt:2: the time 0.5 comes before the line above"},
        {"1 press 1 2\n", "t.txt:1: unknown touch \"press\" (down, move, up or cancel)"},
        {"1 down 1 nan\n", "t.txt:1: the point \"1 nan\" is not two numbers"},
        {"1 down 1e999 2\n", "t.txt:1: the point \"1e999 2\" is not two numbers"},
        {"1 up 3 4 5\n", "t.txt:1: expected \"<seconds> <down|move|up|cancel> <x> <y>\", got 5 fields"},
        {"1 tap\n", "t.txt:1: expected \"<seconds> tap NAME\" or \"<seconds> tap NAME#k\""},
        {"1 tap a b\n", "t.txt:1: expected \"<seconds> tap NAME\" or \"<seconds> tap NAME#k\""},
        {"1 tap button#0\n", "t.txt:1: the widget \"button#0\": k in NAME#k counts from 1"},
        {"1 tap button#two\n", "t.txt:1: the widget \"button#two\": k in NAME#k counts from 1"},
        {"1 text \xE7\xB3\n", "t.txt:1: the text is not UTF-8"},
        {"1 text a\xC0\xAF\n", "t.txt:1: the text is not UTF-8"},
        {"1 key home\n", "t.txt:1: expected \"<seconds> key back\", \"<seconds> key return\" or \"<seconds> key delete\""},
        {"1 text\n", "t.txt:1: expected \"<seconds> text WORDS\""},
        {"2 key back\n1 tap a\n", "t.txt:2: the time 1 comes before the line above"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TouchScript::parse(c.text, "t.txt", error)) << c.text;
        // The whole message is compared, so any change of wording in the parser has to be made
        // here too.
        EXPECT_EQ(error, c.message) << c.text;
    }
}

// Entries are written with a limited number of decimals, six for the time and three for the point.
// The values here fit within that, so 2.025 and 174.25 survive the trip.
TEST(TouchScript, AWrittenSessionReadsBackTheSame) {
    TouchScript recorded;
    recorded.add({2.025, TouchScript::Kind::Down, {112, 280}});
    recorded.add({2.05, TouchScript::Kind::Move, {174.25, 281.5}});
    recorded.add({2.1, TouchScript::Kind::Up, {174.25, 281.5}});
    std::string error;
    auto back = TouchScript::parse(recorded.text(), "session.txt", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->touches().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(back->touches()[i].time, recorded.touches()[i].time);
        EXPECT_EQ(back->touches()[i].kind, recorded.touches()[i].kind);
        EXPECT_DOUBLE_EQ(back->touches()[i].location.y, recorded.touches()[i].location.y);
    }
}

TEST(TouchScript, ItemSlotLinesArmAnItemByItsWordAndDisarmIt) {
    std::string error;
    auto script = TouchScript::parse("1 arm bomb\n1.5 down 540 800\n2 disarm\n", "items.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->touches().size(), 3u);
    EXPECT_EQ(script->touches()[0].kind, TouchScript::Kind::Arm);
    EXPECT_EQ(script->touches()[0].item, "bomb");
    EXPECT_EQ(script->touches()[2].kind, TouchScript::Kind::Disarm);
    // These are the same five words that the refusal message for arm lists, and each must name a
    // skill.
    for (const char* word : {"hammer", "bomb", "candy", "line", "move"}) EXPECT_FALSE(TouchScript::skill_of(word).empty());
    EXPECT_EQ(TouchScript::skill_of("line"), "LineSkill");

    auto back = TouchScript::parse(script->text(), "again.txt", error);
    ASSERT_TRUE(back) << error;
    // Comparing the texts covers every field that text() writes, without listing them one by one.
    EXPECT_EQ(back->text(), script->text());

    const std::pair<const char*, const char*> bad[] = {
        {"1 arm sword\n", "t.txt:1: expected \"<seconds> arm <hammer|bomb|candy|line|move>\""},
        {"1 arm\n", "t.txt:1: expected \"<seconds> arm <hammer|bomb|candy|line|move>\""},
        {"1 disarm now\n", "t.txt:1: expected \"<seconds> disarm\""},
        {"2 down 1 2\n1 arm bomb\n", "t.txt:2: the time 1 comes before the line above"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(TouchScript::parse(text, "t.txt", error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

TEST(TouchScript, SessionLinesTapByNameAndPressKeysAndTypeText) {
    std::string error;
    auto script = TouchScript::parse("1 tap button_guest\n1.5 tap button_get#2\n2 key back\n2.5 key return\n"
                                     "3 text  小 糖 豆 \n",
                                     "session.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& t = script->touches();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].kind, TouchScript::Kind::Tap);
    EXPECT_EQ(t[0].item, "button_guest");
    // A tap without #k means the first widget of that name, so the index is 1 and not 0.
    EXPECT_EQ(t[0].index, 1);
    // The #2 is split off into the index and does not stay in the name.
    EXPECT_EQ(t[1].item, "button_get");
    EXPECT_EQ(t[1].index, 2);
    EXPECT_EQ(t[2].kind, TouchScript::Kind::Key);
    EXPECT_EQ(t[3].item, "return");
    EXPECT_EQ(t[4].kind, TouchScript::Kind::Text);
    EXPECT_EQ(t[4].item, "小 糖 豆");  // inner spaces kept, the outer ones not
    // Entries keep the number of their source line, counted from 1, so that a failure during play
    // can name it.
    EXPECT_EQ(t[4].line, 5);

    auto back = TouchScript::parse(script->text(), "again.txt", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->text(), script->text());
}

// A window session records each typed chunk as it came, a lone space included: every one, and
// the delete key, must read back as it was typed.
TEST(TouchScript, RecordedTextAndTheDeleteKeyReadBackExactlyAsTyped) {
    // Bare text loses its outer spaces when read, as the test above shows, so the first two
    // samples need another written form. The others try quotes, a lone quote, a tab, an emoji and
    // a combining accent.
    const std::vector<std::string> typed = {" ", "  小 糖 ", "\"引号\"", "\"", "a\tb", "😀e\u0301", "plain words"};
    TouchScript recorded;
    double time = 1;
    // The time grows inside the call, so the first text stands at 1.5 and the seventh at 4.5, with
    // the delete key after them at 5. Times must not fall, or parse would refuse the script.
    for (const std::string& text : typed) recorded.add({time += 0.5, TouchScript::Kind::Text, {}, text});
    recorded.add({time + 0.5, TouchScript::Kind::Key, {}, "delete"});
    std::string error;
    auto back = TouchScript::parse(recorded.text(), "typed.txt", error);
    ASSERT_TRUE(back) << error << "\n" << recorded.text();
    // A sample that was dropped or split over two lines would change this count, and stopping here
    // keeps the loop below within bounds.
    ASSERT_EQ(back->touches().size(), typed.size() + 1);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(back->touches()[i].kind, TouchScript::Kind::Text) << i;
        EXPECT_EQ(back->touches()[i].item, typed[i]) << recorded.text();
    }
    EXPECT_EQ(back->touches().back().kind, TouchScript::Kind::Key);
    EXPECT_EQ(back->touches().back().item, "delete");
    EXPECT_NE(recorded.text().find(" text plain words\n"), std::string::npos) << "plain words stay bare";
}

TEST(TouchScript, ScriptsPastTheLineLimitsAreRefusedNamingTheLine) {
    // Builds n move lines starting at 5 seconds. std::to_string writes six decimals, so 1e-6 is
    // the smallest step that still shows in the text.
    auto lines = [](int n, double step) {
        std::string text;
        for (int i = 0; i < n; ++i) text += std::to_string(5 + i * step) + " move 100 200\n";
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // With a step of 1e-6 the 1001 lines span only a thousandth of a second, so they count as one
    // frame though their times differ. With 0.025 there are just 40 lines a second, so only the
    // limit on the total can refuse them.
    const Case cases[] = {
        {"a thousand and one lines at one moment", lines(1001, 0), "t.txt:1001: more than 1000 lines within one frame"},
        {"a thousand and one lines within one frame", lines(1001, 1e-6),
         "t.txt:1001: more than 1000 lines within one frame"},
        {"more lines than a session plays", lines(100001, 0.025), "t.txt:100001: more than 100000 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(TouchScript::parse(c.text, "t.txt", error));
        // rfind from position 0 checks that the error begins with the message, whatever follows
        // it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::string error;
    // Exactly 1000 lines at one moment still pass, which pins the limit from its other side.
    EXPECT_TRUE(TouchScript::parse(lines(1000, 0), "t.txt", error)) << error;
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here. The kind of
// file has to be checked first, or the read would hang instead of failing.
TEST(TouchScript, APipeIsRefusedLikeAPipeMap) {
    const std::string dir = testenv::make_temp_dir();
    const std::string fifo = dir + "/touches.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(TouchScript::read(fifo, error));
    // The fault lies with the file as a whole, so the error names the path without a line number.
    EXPECT_EQ(error, fifo + ": cannot be read (not a regular file)");
    std::filesystem::remove_all(dir);
}
