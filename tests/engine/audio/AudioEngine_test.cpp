#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/Worker.h"
#include "support/TestEnv.h"

namespace {

class AudioEngineTest : public testenv::EngineTest {
protected:
    engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    void TearDown() override {
        audio().stop_music();
        EngineTest::TearDown();
    }
    // The worker makes the stand-in; its completion comes with a frame.
    void settle() {
        engine::Worker::instance().finish();
        step_frames(1);
    }
};

TEST_F(AudioEngineTest, AStandInTrackStartsWhenMadeUnlessTheMusicChangedMeanwhile) {
    if (!audio().has_device()) GTEST_SKIP() << "no audio device, not even the dummy one";
    struct Case {
        const char* name;
        bool stop_before_made, pause_before_made;
        bool playing, paused;
    };
    const Case cases[] = {
        {"played", false, false, true, false},
        {"stopped before it was made", true, false, false, false},
        {"paused before it was made", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio().play_music("audio/no_such_track.mp3", true);
        if (c.stop_before_made) audio().stop_music();
        if (c.pause_before_made) audio().pause_music();
        settle();
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing);
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        audio().stop_music();
    }
    // A second track asked for before the first was made: the second plays, once, unlooped.
    audio().play_music("audio/first.mp3", true);
    audio().play_music("audio/second.mp3", false);
    settle();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(audio().music_path(), "audio/second.mp3");
}

// Ctrl-C and SIGTERM stop a tool that plays sound as they stop any program, and the game's own
// handlers stay its own.
TEST_F(AudioEngineTest, OpeningTheDeviceLeavesTheStopSignalsAsTheProgramSetThem) {
    struct sigaction before[2] {}, after {};
    const int numbers[2] = {SIGINT, SIGTERM};
    for (int i = 0; i < 2; ++i) sigaction(numbers[i], nullptr, &before[i]);
    audio().has_device();
    for (int i = 0; i < 2; ++i) {
        sigaction(numbers[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << "signal " << numbers[i];
    }
}

}  // namespace
