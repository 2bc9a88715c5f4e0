/*
 * Checks the lookups that turn a resource key into a path, a text or a new object, mostly against
 * the shipped script tables. The expected values pin the table sizes and those keys whose file
 * name cannot be derived from the key. A missing sprite, spine or picture path is logged, while a
 * missing text, audio or font path is silent. The last test builds its own manager from a one-row
 * table to reach a key whose file does not exist.
 */
#include "core/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

class ResourceManagerTest : public testenv::EngineTest {
protected:
    ResourceManager& shipped() { return ResourceManager::getInstance(); }
};

TEST_F(ResourceManagerTest, ShippedTablesHoldEveryKey) {
    auto& rm = shipped();
    auto table_size = [](const char* name) {
        auto text = engine::FileUtils::read_file(std::string(SOURCE_ROOT) + "/res/script/" + name + ".json");
        // A table that cannot be read counts as 0 entries, so it shows up as a wrong size and does
        // not stop the test.
        return text ? engine::parse_json(*text)->as_table().size() : 0u;
    };
    // The sizes are exact, so adding or removing a row in a table means changing its number here
    // as well.
    EXPECT_EQ(table_size("sprite_res_key"), 58u);
    EXPECT_EQ(table_size("spine_res_key"), 48u);
    EXPECT_EQ(table_size("particle_res_key"), 36u);
    EXPECT_EQ(table_size("font_res_key"), 1u);
    EXPECT_EQ(table_size("audio_res_key"), 109u);
    EXPECT_EQ(table_size("text_string"), 98u);
    EXPECT_EQ(rm.getTipsCount(), 23);
}

TEST_F(ResourceManagerTest, PathsFollowTheirRulesAndExceptions) {
    struct Case {
        const char* key;
        const char* path;
    };
    // The first row follows its key, and the others show where key and file part:
    // IMAGES_CANDY_CROSS lies in the barrier folder, and DIALOG_BOSS_08 is boss_7.png, one number
    // lower.
    const Case sprites[] = {
        {"IMAGES_CANDY_RED", "images/candy/red.png"},
        {"IMAGES_CANDY_CROSS", "images/barrier/cross.png"},
        {"IMAGES_CANDY_FAN", "images/barrier/barrier_105_4.png"},
        {"IMAGES_CANDY_BALL_PINK", "images/barrier/barrier_114_pink.png"},
        {"DIALOG_ROLE_TAMO", "images/skin/tamo/tamo_100.png"},
        {"DIALOG_BOSS_06", "images/boss/bigboss.png"},
        {"DIALOG_BOSS_08", "images/boss/boss_7.png"},
        {"TUTORIAL_BUTTON_OK_1", "images/tutorial/tutorial_btn_ok_1.png"},
        {"IMAGES_LOADING_BAR", "images/section/progress.png"},
    };
    // A missing key turns into "-", which matches no path, so the failure names the key and the
    // loop goes on.
    for (const auto& c : sprites) EXPECT_EQ(shipped().getPicturePathByKey(c.key).value_or("-"), c.path) << c.key;

    // Voice keys share a folder but not a naming rule: VOICE_good gets the prefix pj_, VOICE_tamo
    // gets role_, and VOICE_superreward_2 gets none.
    const Case audio[] = {
        {"Ui_Buyitem_Audio", "audio/UI_buyitem.mp3"},
        {"Cotton_Candy_Audio", "audio/cotton_candy.mp3"},
        {"TimingBomb_Explode", "audio/dszd_2.mp3"},
        {"Main_Scene_Music", "music/main_scene_music.mp3"},
        {"VOICE_good", "audio/voices/pj_good.mp3"},
        {"VOICE_tamo", "audio/voices/role_tamo.mp3"},
        {"VOICE_superreward_2", "audio/voices/superreward_2.mp3"},
        {"VOICE_casual_1", "audio/voices/feel_casual_1.mp3"},
    };
    for (const auto& c : audio) EXPECT_EQ(shipped().getAudioPathByKey(c.key).value_or("-"), c.path) << c.key;

    EXPECT_EQ(shipped().getFontPathByKey("FONT_ZH_CN").value_or("-"), "images/font/zh_CN.TTF");
    // The spelling "japen" belongs to the expected path and must not be corrected here alone.
    const Case spines[] = {
        {"SPINE_GUIDE_HAND", "spine/guide_hand.json"},
        {"SPINE_MAP_JAPAN", "spine/map/japen.json"},
        {"SPINE_WIN_LOSE_QUIB", "spine/role/quib.json"},
        {"SPINE_UI_RIVEL", "spine/role/rivel.json"},
        {"SPINE_NETWORK", "spine/loading_net.json"},
    };
    for (const auto& c : spines) EXPECT_EQ(shipped().getSpinePathsByKey(c.key)->first, c.path) << c.key;
    // Two keys lead to the same pair of files, so both spellings have to stay in the table.
    EXPECT_EQ(shipped().getSpinePathsByKey("SPINE_SUPER_REWARD"), shipped().getSpinePathsByKey("SPINE_SUPERREWARD"));
    // A spine lookup gives a pair, the skeleton's json first and its atlas second.
    EXPECT_EQ(shipped().getSpinePathsByKey("SPINE_BUSHU")->second, "spine/bushu.atlas");
}

TEST_F(ResourceManagerTest, ParticleKeysKeepTheirOddFileNames) {
    auto text = engine::FileUtils::read_file(std::string(SOURCE_ROOT) + "/res/script/particle_res_key.json");
    // The particle paths are read straight from the table, because the manager is only asked for a
    // finished particle object here.
    auto table = engine::parse_json(*text);
    EXPECT_EQ((*table)["PARTICLE_LEVEL_UP"].as_string(), "particle/level up.plist");
    EXPECT_EQ((*table)["PARTICLE_ZUANSHI"].as_string(), "particle/zhuanshi.plist");
    EXPECT_EQ((*table)["PARTICLE_AMAZON"].as_string(), "particle/map/amazon_1.plist");
    EXPECT_EQ((*table)["ROLE_ACTION_PARTICLE_3"].as_string(), "particle/game/change_3.plist");
    auto particle = shipped().getParticleByKey("PARTICLE_LEVEL_UP");
    ASSERT_TRUE(particle);
    EXPECT_FALSE(logged("PARTICLE_LEVEL_UP"));  // its descriptor is among the assets
}

TEST_F(ResourceManagerTest, TextsAndTipsByKey) {
    // The %d stays in the returned text; putting the number in is left to the caller.
    EXPECT_EQ(shipped().getTextStringByKey("LevelInfoLayer_1").value_or(""), "第%d关");
    EXPECT_EQ(shipped().getTextStringByKey("GameLeaveLayer_1").value_or(""), "由于你未进行任何操作\n退出将返回该局的体力");
    EXPECT_TRUE(shipped().getTipsStringByKey(1).has_value());
    EXPECT_TRUE(shipped().getTipsStringByKey(23).has_value());
    // Tips count from 1 to 23, so 0 and 24 are the nearest numbers outside the range on either
    // side.
    EXPECT_FALSE(shipped().getTipsStringByKey(0).has_value());
    EXPECT_FALSE(shipped().getTipsStringByKey(24).has_value());
}

TEST_F(ResourceManagerTest, EachCallGivesANewObjectWithoutParent) {
    auto a = shipped().getSpriteByKey("DIALOG_FRAME");
    auto b = shipped().getSpriteByKey("DIALOG_FRAME");
    ASSERT_TRUE(a && b);
    // Both sprites are alive at this point, so different addresses do prove two objects. The spine
    // check below keeps s alive for the same reason.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->parent(), nullptr);
    auto s = shipped().getSpineByKey("SPINE_NETWORK", 0.8);
    ASSERT_TRUE(s);
    EXPECT_NE(s.get(), shipped().getSpineByKey("SPINE_NETWORK", 0.8).get());
}

TEST_F(ResourceManagerTest, AMissingKeyPrintsForObjectsAndIsSilentForTexts) {
    EXPECT_FALSE(shipped().getSpriteByKey("NO_SUCH_SPRITE"));
    EXPECT_TRUE(logged("NO_SUCH_SPRITE not found"));
    EXPECT_FALSE(shipped().getSpineByKey("NO_SUCH_SPINE", 1.0));
    EXPECT_TRUE(logged("NO_SUCH_SPINE not found"));
    // An empty key is treated as a missing one, and its message has nothing before " not found".
    EXPECT_FALSE(shipped().getPicturePathByKey("").has_value());
    EXPECT_TRUE(logged(" not found"));

    // Counted after the lookups that log, so an unchanged number at the end shows that the text,
    // audio and font lookups wrote nothing.
    std::size_t lines = log_lines().size();
    EXPECT_FALSE(shipped().getTextStringByKey("NO_SUCH_TEXT").has_value());
    EXPECT_FALSE(shipped().getAudioPathByKey("NO_SUCH_AUDIO").has_value());
    EXPECT_FALSE(shipped().getFontPathByKey("NO_SUCH_FONT").has_value());
    EXPECT_EQ(log_lines().size(), lines);
}

TEST_F(ResourceManagerTest, AKeyWhoseFileIsMissingDrawsItsStandInAndSaysSoOnce) {
    auto table = [](const char* key, const char* path) { return engine::Value::record({{key, path}}); };
    // The first table is the one for sprites. The others stay empty because only a sprite is asked
    // for.
    ResourceManager rm(table("WRONG_PATH", "images/nowhere/missing.png"), engine::Value(), engine::Value(),
                       engine::Value(), engine::Value(), engine::Value(), engine::Value());
    auto first = rm.getSpriteByKey("WRONG_PATH");
    auto second = rm.getSpriteByKey("WRONG_PATH");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->path().empty());  // the stand-in is drawn
    // Counts the log lines that name both the key and its path. Two sprites were requested, yet
    // only the first request may report the missing file, so that a sprite created over and over
    // does not fill the log.
    int mentions = 0;
    for (const auto& line : log_lines())
        if (line.find("WRONG_PATH") != std::string::npos && line.find("images/nowhere/missing.png") != std::string::npos)
            ++mentions;
    EXPECT_EQ(mentions, 1);
}

}  // namespace
