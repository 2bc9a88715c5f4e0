/*
 * Checks which sound SoundPerformer picks for a message and how many effects may sound together.
 * Messages are tunnelled through a running scene, and the outcome is read from MusicManager's tags
 * and from the audio engine's number of playing effects. The choice of a removal sound is also
 * tested directly, on pieces built with given tags.
 */
#include "GameEx/Components/Scene/SoundPerformer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "src/GameEx/Components/Scene/SceneComponentTest.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"

using engine::Value;
using leveltest::TestPiece;

namespace {

class SoundPerformerTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        sound_ = attach(engine::make<SoundPerformer>(), "SoundPerformer");
        driver().tunnel("run");
    }
    bool tagged(const std::string& key) { return MusicManager::getInstance().is_tagged(key); }

    engine::Ptr<SoundPerformer> sound_;
};

TEST_F(SoundPerformerTest, RemovedPiecesPlayByTheirFirstMatchingTag) {
    // Order of the tests on tags decides when several match: a piece that is both ice and fenced
    // sounds as ice. An empty key stands for a piece without a removal sound.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"normal", "red"}, "Combo_Voice_Audio"}, {{"colorful"}, "Combo_Voice_Audio"},
        {{"ice", "fenced"}, "Ice_Audio"},        {{"panda"}, "Panda_Audio"},
        {{"fenced"}, "Fence_Audio"},             {{"fan"}, "Flower_Audio"},
        {{"chocolate"}, "Cotton_Candy_Audio"},   {{"moveable_ice"}, "Cookies_Audio"},
        {{"key"}, "Cake_Audio"},                 {{"reward_bag"}, "Cake_Audio"},
        {{"random"}, "Pots_Audio"},              {{"coco"}, "Coconut1_Audio"},
        {{"timing_bomb"}, ""},                   {{"special"}, ""},
        {{"soil"}, ""},
    };
    for (const auto& [tags, key] : cases) {
        auto piece = engine::make<TestPiece>(std::initializer_list<const char*>{});
        for (const char* tag : tags) piece->get_category().add(tag);
        EXPECT_STREQ(SoundPerformer::removal_key(*piece), key) << tags.front();
    }
}

TEST_F(SoundPerformerTest, ALongLinkClimbsTheComboNotesAndStaysOnTheTenth) {
    auto& audio = engine::AudioEngine::instance();
    // Raised after the fixture has started the scene, because twelve notes would not fit under the
    // cap of eight that the last test checks.
    audio.set_max_effects(64);
    // Lengths 11 and 12 repeat the tenth note, so twelve messages still give twelve effects.
    for (int length = 1; length <= 12; ++length) driver().tunnel("link_selected", Value(length));
    EXPECT_TRUE(tagged("Combo1_Audio"));
    EXPECT_TRUE(tagged("Combo10_Audio"));
    EXPECT_FALSE(tagged("Combo11_Audio"));
    EXPECT_EQ(audio.playing_effects(), 12);
}

TEST_F(SoundPerformerTest, RankVoicesAreGatedForAFifthOfASecondEvenWithEffectsOff) {
    MusicManager::setEffectEnable(false);
    driver().tunnel("do_rank", Value("great"));
    EXPECT_TRUE(sound_->rank_playing());
    EXPECT_TRUE(tagged("VOICE_great"));
    // The gate lasts 0.2 s, or 12 frames: "perfect" is dropped after 6 frames and accepted after
    // 18. The voice is tagged although effects are off and none is playing.
    step_frames(6);  // 0.1 s
    driver().tunnel("do_rank", Value("perfect"));
    EXPECT_FALSE(tagged("VOICE_perfect"));
    step_frames(12);  // 0.3 s after the first
    EXPECT_FALSE(sound_->rank_playing());
    driver().tunnel("do_rank", Value("perfect"));
    EXPECT_TRUE(tagged("VOICE_perfect"));
    EXPECT_EQ(engine::AudioEngine::instance().playing_effects(), 0);
}

TEST_F(SoundPerformerTest, TheSceneCapsTheVoicesAtEight) {
    for (int i = 0; i < 20; ++i) driver().tunnel("hammer_skill_hit", Value(""));
    EXPECT_EQ(engine::AudioEngine::instance().playing_effects(), SoundPerformer::kMaxVoices);
}

}  // namespace
