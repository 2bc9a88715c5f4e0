/*
 * Feeds argument lists to AppOptions and checks the fields, messages and answers that come out.
 * Parsing is tested in two stages: parse judges an option by its own value, while
 * parse_command_line also refuses options that make no sense together. The later tests read what
 * the parsed fields lead to: whether the game embeds its server, whether it opens a window and
 * after how many frames it stops. The last test needs no parsed options, as default_root works
 * from two paths alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/AppOptions.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

// A value may follow its option as the next argument or be joined to it with an equals sign. The
// two forms are mixed within one line on purpose, so that reading one form must not shift the
// arguments after it.
TEST(AppOptions, ParsesEveryOptionInBothForms) {
    AppOptions o;
    auto r = o.parse({"--root", "/pkg", "--data-dir=/data", "--headless", "--frames", "30", "--screenshot",
                      "out.PNG", "--seed=18446744073709551615"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(o.root, "/pkg");
    EXPECT_EQ(o.data_dir, "/data");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    // The extension is accepted in capitals and the path keeps its case, while out.bmp is refused
    // further down.
    EXPECT_EQ(o.screenshot, "out.PNG");
    // This is 2^64 - 1, the largest seed that fits in 64 unsigned bits. Reading it through a
    // signed or floating type would lose it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.player_id.empty());  // the device's tourist account, else local_player, found at start
    EXPECT_FALSE(o.profile);
    ASSERT_TRUE(o.parse({"--player", "10086", "--server", "http://127.0.0.1:8080/interface.php", "--profile",
                         "--now=1800000000"})
                    .ok);
    EXPECT_EQ(o.player_id, "10086");
    EXPECT_EQ(o.server, "http://127.0.0.1:8080/interface.php");
    EXPECT_TRUE(o.profile);
    EXPECT_EQ(o.now, 1800000000);
    // No --login has been given up to here, so 0 stands for no platform chosen. The names then map
    // to numbers, marlo to 1 and yoki to 2.
    EXPECT_EQ(o.login_platform, 0);
    ASSERT_TRUE(o.parse({"--login", "yoki"}).ok);
    EXPECT_EQ(o.login_platform, 2);
    ASSERT_TRUE(o.parse({"--login=marlo"}).ok);
    EXPECT_EQ(o.login_platform, 1);
    // Level 20 is the highest accepted, since 21 and 0 are refused below. These options pass parse
    // without a --map or --level, which only parse_command_line asks for.
    ASSERT_TRUE(o.parse({"--role", "Tovik", "--role-level=20", "--items", "lightning,move"}).ok);
    EXPECT_EQ(o.role, "Tovik");
    EXPECT_EQ(o.role_level, 20);
    EXPECT_EQ(o.items, (std::vector<std::string>{"lightning", "move"}));
}

TEST(AppOptions, TheGameStartsItsOwnServerUnlessARunSaysOtherwise) {
    struct Case {
        std::vector<std::string> args;
        bool embeds;
    };
    // With no arguments the game embeds its server, and --updates leaves that so. Each other
    // option here turns it off on its own, and --level together with --server does not turn it
    // back on.
    const Case cases[] = {
        {{}, true},
        {{"--updates", "/srv/updates"}, true},
        {{"--offline"}, false},
        {{"--server", "http://127.0.0.1:8080/interface.php"}, false},
        {{"--level", "3"}, false},
        {{"--map", "a.json"}, false},
        {{"--level", "3", "--server", "http://127.0.0.1:8080/interface.php"}, false},
        {{"--profile"}, false},
    };
    for (const Case& c : cases) {
        AppOptions o;
        ASSERT_TRUE(o.parse(c.args).ok);
        EXPECT_EQ(o.embeds_server(), c.embeds) << ::testing::PrintToString(c.args);
    }
    AppOptions o;
    ASSERT_TRUE(o.parse({"--updates", "/srv/updates"}).ok);
    EXPECT_EQ(o.updates, "/srv/updates");
    // An empty value in the separate form counts as a bad value, not as an option left out.
    EXPECT_FALSE(o.parse({"--updates", ""}).ok);
}

TEST(AppOptions, RefusesBadCommandLinesWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases cover unknown words, missing values and values out of range. "12x" shows that a
    // number must be read to its end, 99999999999999999999 is past 2^64 - 1, and "bomb," fails for
    // the empty item after its comma.
    const Case cases[] = {
        {{"--map-editor"}, "unknown option: --map-editor"},
        {{"level.json"}, "unknown option: level.json"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "0"}, "bad value for --frames"},
        {{"--frames", "12x"}, "bad value for --frames"},
        {{"--seed", "-1"}, "bad value for --seed"},
        {{"--seed", "99999999999999999999"}, "bad value for --seed"},
        {{"--screenshot", "out.bmp"}, "bad value for --screenshot"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--root="}, "bad value for --root"},
        {{"--player", "../other"}, "bad value for --player"},
        {{"--login", "tourist"}, "bad value for --login"},
        {{"--player", "a/b"}, "bad value for --player"},
        {{"--player="}, "bad value for --player"},
        {{"--server", "ftp://host/interface.php"}, "bad value for --server"},
        {{"--now", "-5"}, "bad value for --now"},
        {{"--role-level", "21"}, "bad value for --role-level"},
        {{"--role-level", "0"}, "bad value for --role-level"},
        {{"--items", "bomb,sword"}, "bad value for --items"},
        {{"--items", "bomb,"}, "bad value for --items"},
        {{"--ui-demo", "store"}, "bad value for --ui-demo: \"store\""},
    };
    for (const Case& c : cases) {
        AppOptions o;
        auto r = o.parse(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        // The message is searched for within the error, so the error may say more around it. A
        // changed wording of the quoted part fails here.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// Each option here is well formed, so only the combination can be refused. For example --role with
// --items passes parse in the first test, yet parse_command_line refuses --role without a --map or
// --level. A line with --help passes even with such a lone --role.
TEST(AppOptions, RefusesAnOptionTheRestOfTheLineLeavesNothingToDo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // empty: the line runs
    };
    const std::string url = "http://127.0.0.1:8080/interface.php";
    const Case cases[] = {
        {{"--role", "Rivel"}, "--role plays only in a --map or --level run"},
        {{"--role", "Rivel", "--role-level", "20"}, "--role plays only in a --map or --level run"},
        {{"--items", "bomb"}, "--items plays only in a --map or --level run"},
        {{"--map", "a.json", "--role-level", "20"}, "--role-level needs the --role"},
        {{"--map", "a.json", "--ui-demo", "popup"}, "--ui-demo opens over the title card"},
        {{"--profile", "--ui-demo", "shop"}, "--ui-demo opens over the title card"},
        {{"--profile", "--level", "3"}, "--profile prints the profile and exits"},
        {{"--updates", "/srv/updates", "--server", url}, "--updates is served by the game's own server"},
        {{"--updates", "/srv/updates", "--offline"}, "--updates is served by the game's own server"},
        {{"--updates", "/srv/updates", "--map", "a.json"}, "--updates is served by the game's own server"},
        {{"--map", "a.json", "--role", "Rivel", "--role-level", "20", "--items", "bomb,move"}, ""},
        {{"--level", "3", "--server", url, "--role", "role_101"}, ""},
        {{"--updates", "/srv/updates", "--ui-demo", "shop"}, ""},
        {{"--profile", "--player", "10086", "--server", url}, ""},
        {{"--role", "Rivel", "--help"}, ""},
    };
    for (const Case& c : cases) {
        AppOptions o;
        const auto r = o.parse_command_line(c.args);
        // One check serves both kinds of case: an empty message expects success, and any other
        // message expects refusal.
        EXPECT_EQ(r.ok, c.message.empty()) << ::testing::PrintToString(c.args) << ": " << r.error;
        if (!c.message.empty()) {
            EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        }
    }
}

TEST(AppOptions, WindowlessRunsStopByThemselves) {
    struct Case {
        std::vector<std::string> args;
        bool windowless;
        // No value means that the run has no frame limit and goes on until something else ends it.
        std::optional<long> limit;
    };
    // An explicit --frames decides the limit, windowless or not. Without it a windowless run stops
    // after 1 frame, or after 60 when a --ui-demo is to be captured, and a run with a window has
    // no limit.
    const Case cases[] = {
        {{}, false, std::nullopt},
        {{"--frames", "5"}, false, 5},
        {{"--headless"}, true, 1},
        {{"--screenshot", "a.jpg"}, true, 1},
        {{"--screenshot", "a.jpg", "--frames", "30"}, true, 30},
        {{"--screenshot", "a.jpg", "--ui-demo", "toast"}, true, 60},  // the opening has played by then
        {{"--ui-demo", "popup2"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        AppOptions o;
        ASSERT_TRUE(o.parse(c.args).ok);
        EXPECT_EQ(o.windowless(), c.windowless);
        EXPECT_EQ(o.frame_limit(), c.limit);
    }
}

TEST(AppOptions, DefaultRootIsThePackageAroundTheProgram) {
    std::string tmp = testenv::make_temp_dir();
    fs::path pkg = fs::path(tmp) / "pkg";
    fs::create_directories(pkg / "src");
    fs::create_directories(pkg / "build" / "release");
    fs::path other = fs::path(tmp) / "elsewhere";
    fs::create_directories(other);
    // Only the path matters here, as no file of this name is created. The package is the folder
    // two levels above the one that holds the program.
    std::string exe = (pkg / "build" / "release" / "game_app").string();

    // The current folder is still empty, so the answer has to come from the program's path.
    EXPECT_EQ(AppOptions::default_root(exe, other.string()), pkg.string());
    // A current dir that holds the package's folders wins.
    fs::create_directories(other / "src");
    fs::create_directories(other / "res");
    EXPECT_EQ(AppOptions::default_root(exe, other.string()), other.string());
    // The checks above are EXPECTs, which do not leave the test, so the temporary folders are
    // removed even after a failed one.
    fs::remove_all(tmp);
}
