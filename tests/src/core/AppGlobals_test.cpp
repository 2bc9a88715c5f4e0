/*
 * Checks which account ids may become part of a file name, and that an accepted id is put straight
 * in front of the name asked for.
 */
#include "core/AppGlobals.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

TEST(AppGlobals, AccountIdsThatMayBecomeFileNames) {
    struct Case {
        // A std::string and not a const char*, so that the last row can carry a NUL byte within
        // its five characters.
        std::string id;
        bool safe;
    } cases[] = {
        {"10086", true},
        {"u_7f3a", true},
        {"a.b", true},
        {"", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {"..", false},
        {"x..y", false},
        {std::string("ab\0cd", 5), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AppGlobals::is_file_safe_id(c.id), c.safe) << c.id;
}

class AppGlobalsTest : public testenv::EngineTest {
protected:
    // The id belongs to a singleton that outlives the fixture, so it is emptied here to keep it
    // from the next test.
    void TearDown() override {
        AppGlobals::instance().set_player_id("");
        EngineTest::TearDown();
    }
};

TEST_F(AppGlobalsTest, AccountFileNameIsTheIdFollowedByTheName) {
    AppGlobals::instance().set_player_id("10086");
    EXPECT_EQ(AppGlobals::instance().account_file_name("player_base_data"), "10086player_base_data");
    // An id that climbs out of its folder yields no name, and the log says which file was skipped.
    AppGlobals::instance().set_player_id("../../etc");
    EXPECT_FALSE(AppGlobals::instance().account_file_name("player_base_data"));
    EXPECT_TRUE(logged("player_base_data skipped"));
}
