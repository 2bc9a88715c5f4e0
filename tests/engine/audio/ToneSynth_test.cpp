/*
 * Checks that a sound's name alone decides its generated wave data, and that effects and music
 * have the length asked for.
 */
#include "engine/audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToneSynth, EachNameHasItsOwnRepeatableWaveImage) {
    const auto goal = engine::ToneSynth::effect("audio/Goal_Audio.ogg", 0.15);
    EXPECT_EQ(goal, engine::ToneSynth::effect("audio/Goal_Audio.ogg", 0.15));
    EXPECT_NE(goal, engine::ToneSynth::effect("audio/Ice_Audio.ogg", 0.15));
    ASSERT_GT(goal.size(), 44u);
    EXPECT_EQ(std::string(goal.begin(), goal.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(goal.begin() + 8, goal.begin() + 12), "WAVE");
    // A 44-byte header comes before samples of two bytes each; the size check above keeps this
    // unsigned subtraction from wrapping.
    const std::size_t samples = (goal.size() - 44) / 2;
    EXPECT_EQ(samples, static_cast<std::size_t>(0.15 * engine::ToneSynth::kRate));
    const auto track = engine::ToneSynth::music("audio/level.mp3", 4);
    EXPECT_EQ((track.size() - 44) / 2, static_cast<std::size_t>(4 * engine::ToneSynth::kRate));
}

}  // namespace
