/*
 * Checks Decompressor::entry_allowed, which judges an entry by its name alone: a plain relative
 * path below src/ or res/, or temp_version.dat at the top.
 */
#include "core/Decompressor.h"

#include <gtest/gtest.h>

namespace {

struct EntryCase {
    const char* name;
    bool allowed;
};

TEST(Decompressor, TakesOnlyPlainPathsUnderSrcAndResAndTheTempVersion) {
    // Close pairs mark the limits: res/layouts/ passes as a folder but res/ itself does not, and
    // current_version.dat is refused directly in res/ but passes one folder deeper.
    const EntryCase cases[] = {
        {"src/GameEx/Resources/Levels/level_1.json", true},
        {"res/layouts/common_popup.json", true},
        {"res/layouts/", true},
        {"temp_version.dat", true},
        {"src/temp_version.dat", false},
        {"res/current_version.dat", false},
        {"res/deeper/current_version.dat", true},
        {"../x", false},
        {"res/../x", false},
        {"res/a/../../x", false},
        {"/etc/x", false},
        {"res\\..\\x", false},
        {"C:/x", false},
        {"res/C:x", false},
        {"res//x", false},
        {"res/./x", false},
        {"res", false},
        {"res/", false},
        {"lib/x", false},
        {"resx/a", false},
        {"current_version.dat", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Decompressor::entry_allowed(c.name), c.allowed) << c.name;
}

}  // namespace
