/*
 * Checks three small helpers against tables of inputs and results: one turns an asset path into a
 * stem, one reads a colour from JSON, and one builds initials from a name.
 */
#include "engine/anim/Descriptor.h"

#include <gtest/gtest.h>

#include "engine/base/Json.h"

using namespace engine;

namespace {

// The extension and a leading "res/" or "./" are dropped; inner folders and spaces stay.
TEST(DescriptorTest, StemsOfTheGamesPaths) {
    struct Case {
        const char* path;
        const char* stem;
    } cases[] = {
        {"spine/normal_sugar", "spine/normal_sugar"},   {"spine/bushu.json", "spine/bushu"},
        {"spine/bushu.atlas", "spine/bushu"},           {"res/spine/chest.json", "spine/chest"},
        {"particle/level up.plist", "particle/level up"}, {"./particle/bling.plist", "particle/bling"},
        {"spine/map/china_1", "spine/map/china_1"},
    };
    for (const Case& c : cases) EXPECT_EQ(descriptor_stem(c.path), c.stem) << c.path;
}

TEST(DescriptorTest, Colours) {
    // Without an alpha the colour is opaque; a fourth hex pair of 40 gives 64. A missing #, a
    // wrong count of digits or entries, a non-hex digit, an entry above 255 such as 300, or a bare
    // number yields no value.
    struct Case {
        const char* json;
        bool ok;
        Rgba c;
    } cases[] = {
        {R"("#ff8000")", true, {255, 128, 0, 255}},   {R"("#ff800040")", true, {255, 128, 0, 64}},
        {"[1, 2, 3]", true, {1, 2, 3, 255}},          {"[1, 2, 3, 4]", true, {1, 2, 3, 4}},
        {R"("ff8000")", false, {}},                  {R"("#ff80")", false, {}},
        {R"("#gg8000")", false, {}},                 {"[1, 2]", false, {}},
        {"[1, 2, 300]", false, {}},                  {"12", false, {}},
    };
    for (const Case& c : cases) {
        auto got = parse_color(*parse_json(c.json));
        ASSERT_EQ(got.has_value(), c.ok) << c.json;
        if (c.ok) {
            EXPECT_TRUE(got->r == c.c.r && got->g == c.c.g && got->b == c.c.b && got->a == c.c.a) << c.json;
        }
    }
}

TEST(DescriptorTest, InitialsOfTheLastPathPart) {
    EXPECT_EQ(initials_of("spine/game/normal_sugar"), "NS");
    EXPECT_EQ(initials_of("spine/title"), "T");
    // The last part is split at underscores and at most three first letters are kept, in capitals:
    // very, long and name give VLN. An empty last part gives a question mark.
    EXPECT_EQ(initials_of("a/very_long_name_of_things"), "VLN");
    EXPECT_EQ(initials_of("spine/"), "?");
}

}  // namespace
