/*
 * Checks when MusicManager lets a sound through, how it limits voices and how its two switches are
 * stored and applied. A sound played by key can tag that key for a while, and a tagged key
 * silences the keys that conflict with it. Time passes only through step_frames, so the windows
 * are measured in frames. The audio engine and the store outlive a single test, which is why the
 * fixture resets the manager on both sides and counts started effects from a baseline.
 */
#include "core/MusicManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TestEnv.h"

namespace {

class MusicManagerTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store is reloaded before the reset, so the next manager reads its switches from the
        // reloaded values.
        engine::KeyValueStore::instance().reload();
        MusicManager::reset_for_tests();
    }
    void TearDown() override {
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    int voices() { return audio().playing_effects(); }
    int started() { return audio().effects_started() - started_before_; }
    // Taken while the fixture is constructed, before SetUp, because the engine's counter keeps
    // running from test to test.
    int started_before_ = engine::AudioEngine::instance().effects_started();
};

TEST_F(MusicManagerTest, AKeyThatSilencesItselfSoundsAtMostOncePerWindow) {
    MusicManager& music = MusicManager::getInstance();
    music.play_sound("Goal_Audio");
    step_frames(3);  // 0.05 s
    music.play_sound("Goal_Audio");
    EXPECT_EQ(started(), 1);
    step_frames(6);  // 0.15 s after the first
    music.play_sound("Goal_Audio");
    EXPECT_EQ(started(), 2);
    music.play_sound("Click1_Audio");
    music.play_sound("Click1_Audio");  // no row: never silenced
    EXPECT_EQ(started(), 4);
}

TEST_F(MusicManagerTest, AVoiceIsSilencedWhileAListedKeyIsTaggedEvenWithEffectsOff) {
    MusicManager& music = MusicManager::getInstance();
    music.play_sound("VOICE_cross", 0.3);
    music.play_sound("VOICE_good");
    // A silenced sound leaves no tag of its own; otherwise refused attempts would keep prolonging
    // the silence.
    EXPECT_FALSE(music.is_tagged("VOICE_good"));
    step_frames(19);  // 0.317 s
    music.play_sound("VOICE_good");
    EXPECT_TRUE(music.is_tagged("VOICE_good"));

    MusicManager::setEffectEnable(false);
    EXPECT_EQ(voices(), 0);  // switching stops what plays
    music.play_sound("Goal_Audio");
    EXPECT_EQ(voices(), 0);
    // With effects off nothing sounds, yet the key is still tagged and conflicts as if it had been
    // heard.
    EXPECT_TRUE(music.is_tagged("Goal_Audio"));
    EXPECT_TRUE(music.check_conflict("Goal_Audio"));
}

TEST_F(MusicManagerTest, TheVoiceCapHoldsWithoutADevice) {
    MusicManager::getInstance();  // its countdown frees finished voices
    audio().set_max_effects(8);
    for (int i = 0; i < 12; ++i) MusicManager::play_effect("audio/key_" + std::to_string(i) + ".ogg");
    EXPECT_EQ(voices(), 8);
    step_frames(12);  // stand-ins are short
    EXPECT_EQ(voices(), 0);
}

TEST_F(MusicManagerTest, SwitchesAreStoredAndReadBackAfterARestart) {
    MusicManager::setBgMusicEnable(false);
    MusicManager::setEffectEnable(false);
    EXPECT_FALSE(engine::KeyValueStore::instance().get_bool("music_enable", true));
    // Reloading the store and dropping the manager imitates a restart: a switch kept only in
    // memory would come back as on.
    engine::KeyValueStore::instance().reload();
    MusicManager::reset_for_tests();
    EXPECT_FALSE(MusicManager::getBgMusicEnable());
    EXPECT_FALSE(MusicManager::getEffectEnable());
}

TEST_F(MusicManagerTest, TurningTheMusicSwitchRestartsTheTrackWithItsOwnLoopFlag) {
    MusicManager::setBgMusicEnable(true);
    const int starts = audio().music_starts();
    MusicManager::setBgMusicEnable(false);  // nothing started yet: only stored
    EXPECT_EQ(audio().music_starts(), starts);
    MusicManager::play_bg_music("audio/win_jingle.ogg", false);
    EXPECT_TRUE(audio().music_paused());
    MusicManager::setBgMusicEnable(true);
    // Two starts: play_bg_music starts the track even while the switch is off, only paused, and
    // switching on starts it again.
    EXPECT_EQ(audio().music_starts(), starts + 2);
    EXPECT_FALSE(audio().music_paused());
    EXPECT_FALSE(audio().music_loop());  // a jingle stays a jingle
    MusicManager::play_bg_music("audio/level.ogg", true);
    MusicManager::setBgMusicEnable(false);
    EXPECT_TRUE(audio().music_loop());
    EXPECT_TRUE(audio().music_paused());
    EXPECT_EQ(audio().music_path(), "audio/level.ogg");
}

}  // namespace
