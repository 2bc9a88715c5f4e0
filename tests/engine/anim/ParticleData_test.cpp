/*
 * Checks how particle descriptors written in JSON become ParticleData. Inline texts pin single
 * fields, their defaults and the log lines, and a walk over res/particles parses each shipped
 * .json file.
 */
#include "engine/anim/ParticleData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

class ParticleDataTest : public testenv::EngineTest {};

TEST_F(ParticleDataTest, FieldsAreReadAndAMissingEndColourFadesTheStartOne) {
    auto d = ParticleData::parse("p", R"({"duration": -1, "count": 8, "life": 2, "gravity": [0, -100],
                                          "color": "#102030", "position_type": "grouped"})", nullptr);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->duration, -1);
    EXPECT_EQ(d->count, 8);
    EXPECT_DOUBLE_EQ(d->emission_rate(), 4);  // count / life
    EXPECT_EQ(d->gravity, Vec2(0, -100));
    EXPECT_TRUE(d->grouped);
    // The red byte 0x10 of #102030 carries over to the end colour.
    EXPECT_EQ(d->color_end.r, 0x10);
    EXPECT_EQ(d->color_end.a, 0);
}

TEST_F(ParticleDataTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    auto d = ParticleData::parse("p", R"({"duration": -3, "life": "long", "color": "#zz0000", "position_type": "sticky"})",
                                 nullptr);
    ASSERT_TRUE(d);
    // Compared with a default-constructed object, so the test holds when the defaults change.
    EXPECT_EQ(d->duration, ParticleData().duration);
    EXPECT_EQ(d->life, ParticleData().life);
    // A log line starts with the key given to parse, here "p", and then names the field.
    for (const char* field : {"duration", "life", "color", "position_type"}) EXPECT_TRUE(logged(std::string("p: ") + field)) << field;
}

TEST_F(ParticleDataTest, EveryShippedDescriptorLoadsCleanly) {
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(SOURCE_ROOT) + "/res/particles/")) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::string error;
        auto d = ParticleData::parse(e.path().string(), *FileUtils::read_file(e.path().string()), &error);
        ASSERT_TRUE(d) << e.path() << ": " << error;
        EXPECT_GE(d->count, d->burst) << e.path();
    }
    // An empty directory would otherwise pass without checking anything.
    EXPECT_GT(files, 0);
    // A bad field does not make parse fail, so the log is what shows it.
    for (auto& l : log_lines()) ADD_FAILURE() << l;
    EXPECT_FALSE(ParticleData::load("particle/level up.plist")->stand_in);
    EXPECT_FALSE(ParticleData::load("particle/game/normal_remove_particle_1")->stand_in);
}

}  // namespace
