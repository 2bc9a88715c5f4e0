/*
 * Checks that the boss flag of a level map is cached after the first look, using the read counter
 * to tell a cached answer from a fresh one.
 */
#include "core/LevelMapPreview.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

using LevelMapPreviewTest = testenv::EngineTest;

TEST_F(LevelMapPreviewTest, EachMapIsReadOnceUntilAnUpdateInstallsAnother) {
    LevelMapPreview& preview = LevelMapPreview::instance();
    preview.clear();
    // Only differences from this value are compared, so reads made earlier through the shared
    // instance do not count.
    const long start = preview.reads();
    EXPECT_TRUE(preview.has_boss(1));
    EXPECT_FALSE(preview.has_boss(2));
    EXPECT_TRUE(preview.has_boss(1));
    EXPECT_FALSE(preview.has_boss(2));
    EXPECT_EQ(preview.reads() - start, 2) << "a second look reads nothing";

    // A hot update's map in the writable folder shadows the packaged one.
    write_module("GameEx.Resources.Levels.level_2",
                 R"({"properties": [{"name": "has_boss", "type": "bool", "value": true}], "layers": []})");
    // Level 2 was cached as false above; the new map must show without another clear, at the cost
    // of one read.
    EXPECT_TRUE(preview.has_boss(2));
    EXPECT_EQ(preview.reads() - start, 3);

    write_module("GameEx.Resources.Levels.level_9999", "{ not json");
    EXPECT_FALSE(preview.has_boss(9999)) << "a broken map is a level without a boss";
    EXPECT_TRUE(logged("level map of level 9999"));
}

}  // namespace
