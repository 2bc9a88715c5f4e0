/*
 * Checks that names compare and hash by their text, whatever string type they were built from, and
 * that they serve as map keys.
 */
#include "GameEx/Foundations/Name.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

TEST(Name, EqualTextsAreOneNameWhateverStringTheyCameFrom) {
    const std::string text = "after_set_state";
    const Name a = "after_set_state", b = text, c = std::string_view(text);
    EXPECT_TRUE(a == b && b == c);
    EXPECT_EQ(a.hash(), c.hash());
    // One letter short, so comparing only a common prefix would fail here.
    EXPECT_FALSE(a == Name("after_set_stat"));
    EXPECT_TRUE(a == "after_set_state");
    EXPECT_EQ("on " + a, "on after_set_state");
    EXPECT_TRUE(Name().empty());
    EXPECT_TRUE(Name("") == Name());

    std::unordered_map<Name, int, NameHash> by_name{{"get", 1}, {"set", 2}};
    EXPECT_EQ(by_name.at(std::string("set")), 2);
    EXPECT_EQ(by_name.count("Get"), 0u);
}
