#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

class SkeletonDataTest : public testenv::EngineTest {
protected:
    // Writes a descriptor where load looks for it. The parent directories come first, because the
    // relative path may hold folders such as spine/. ASSERT_TRUE leaves only this helper when the
    // write fails; the calling test goes on.
    void put(const std::string& relative, const std::string& text) {
        std::string path = data_dir_ + "res/skeletons/" + relative;
        FileUtils::create_directories(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(FileUtils::write_file_atomic(path, text));
    }
};

TEST_F(SkeletonDataTest, EveryFormOfTheGamesPathFindsTheSameDescriptor) {
    put("spine/test_walker.json", R"({
      "kind": "boss", "size": [200, 150], "skin": "angry",
      "skins": {"calm": {"color": "#112233", "label": "W"}, "angry": {"color": [200, 10, 10], "mark": "star", "face": true}},
      "animations": {"walk": {"duration": 0.8, "scale": [1, 1.2], "events": [{"name": "b", "time": 0.6}, {"name": "a", "time": 0.2}]}}
    })");
    auto d = SkeletonData::load("spine/test_walker.json");
    // Compares the returned handles rather than contents, so each form of the path must lead to
    // the one object already loaded. The extension and a leading res/ make no difference.
    for (const char* other : {"spine/test_walker.atlas", "spine/test_walker", "res/spine/test_walker.json"})
        EXPECT_EQ(SkeletonData::load(other), d) << other;
    ASSERT_FALSE(d->is_stand_in());
    EXPECT_EQ(d->kind(), "boss");
    EXPECT_EQ(d->size(), Size(200, 150));
    // Named by the "skin" field, although "calm" stands first in the object.
    EXPECT_EQ(d->default_skin(), "angry");
    ASSERT_TRUE(d->skin("angry"));
    EXPECT_TRUE(d->skin("angry")->face);
    // A colour may be an array of numbers, as here, or a "#rrggbb" string, as in the calm skin.
    EXPECT_EQ(d->skin("angry")->color.r, 200);
    EXPECT_EQ(d->skin("calm")->label, "W");
    const AnimationInfo* walk = d->animation("walk");
    ASSERT_TRUE(walk);
    EXPECT_DOUBLE_EQ(walk->duration, 0.8);
    // The second number of the scale pair [1, 1.2] is the value the animation scales to.
    EXPECT_DOUBLE_EQ(walk->scale_to, 1.2);
    // The size is asserted before indexing. The text gives b at 0.6 before a at 0.2, so finding a
    // first proves the sorting.
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(walk->events[0].name, "a");  // by time
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(SkeletonDataTest, BadEntriesAreLoggedAndSkippedAndTheRestLoads) {
    // The first two fields are JSON fragments for the descriptor's "skins" and "animations", and
    // the third is a part of the log line they must cause. Each row holds one fault, so the line
    // can be traced to it.
    struct Case {
        const char* skins;
        const char* animations;
        const char* logged;
    } cases[] = {
        {R"({"a": {"color": "red"}})", "{}", "skin \"a\".color is not a colour"},
        {R"({"a": {"mark": "spiral"}})", "{}", "names no mark"},
        {R"({"a": {"shape": "blob"}})", "{}", "names no shape"},
        {R"({"a": 3})", "{}", "skin \"a\" is not an object"},
        {R"({"a": {}})", R"({"x": {"duration": -1}})", "animation \"x\" has no positive duration"},
        {R"({"a": {}})", R"({"x": {"duration": 1, "events": [{"name": "e", "time": 2}]}})", "within the duration"},
        {R"({"a": {}})", R"({"x": {"duration": 1, "overlay": "fog"}})", "names no overlay"},
    };
    for (const Case& c : cases) {
        // The first row gives {"skins": {"a": {"color": "red"}}, "animations": {}, "kind":
        // "piece"}.
        std::string text = std::string(R"({"skins": )") + c.skins + R"(, "animations": )" + c.animations +
                           R"(, "kind": "piece"})";
        // The log grows from row to row, so the count is taken before parsing to prove that this
        // row added a line of its own.
        std::size_t before = log_lines().size();
        auto d = SkeletonData::parse("test/bad", text, nullptr);
        ASSERT_TRUE(d) << text;
        EXPECT_TRUE(logged(c.logged)) << c.logged;
        EXPECT_GT(log_lines().size(), before);
        // A skin with one bad field stays, without that field's value. Only the row where the skin
        // is the number 3 may lose it, and that row is recognised by being the only one with a 3
        // in its skins text.
        EXPECT_TRUE(d->skin("a") || std::string(c.skins).find("3") != std::string::npos);
    }
}

TEST_F(SkeletonDataTest, TextThatIsNoDescriptorGivesTheStandInAndNamesTheFile) {
    put("spine/test_broken.json", "{ not json");
    // Unlike parse, load still hands back an object for broken text, so callers can use the result
    // and ask is_stand_in.
    auto d = SkeletonData::load("spine/test_broken");
    EXPECT_TRUE(d->is_stand_in());
    // The line names the .json file, although the path was asked for without an extension.
    EXPECT_TRUE(logged("skeletons/spine/test_broken.json"));
    std::string error;
    // Valid JSON of the wrong shape: parse returns nothing and gives the reason through the error
    // pointer.
    EXPECT_FALSE(SkeletonData::parse("x", "[1, 2]", &error));
    EXPECT_EQ(error, "the descriptor is not an object");
}

// Every descriptor that ships, parsed with nothing to complain about.
TEST_F(SkeletonDataTest, EveryShippedDescriptorLoadsCleanly) {
    // Reads the source tree, not the data directory that put writes to.
    std::string root = std::string(SOURCE_ROOT) + "/res/skeletons/";
    int files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::string error;
        // The full path serves as the key, so that a complaint in the log can be matched to its
        // file.
        auto d = SkeletonData::parse(e.path().string(), *FileUtils::read_file(e.path().string()), &error);
        ASSERT_TRUE(d) << e.path() << ": " << error;
        EXPECT_FALSE(d->animation_names().empty()) << e.path();
    }
    // Without this, a moved or empty directory would pass unnoticed.
    EXPECT_GT(files, 0);
    // Skipped entries still let parse succeed, so each remaining log line counts as a failure.
    for (auto& l : log_lines()) ADD_FAILURE() << l;
}

// The skins and animations that the piece visuals and screens play by name.
TEST_F(SkeletonDataTest, ShippedFiguresHoldTheNamesTheGamePlays) {
    // The stem is the path without an extension. An empty skins list means that no skin name is
    // required of that figure, not that it has none. A name renamed in a descriptor must be
    // changed here and where it is played.
    struct Case {
        const char* stem;
        std::vector<std::string> skins, animations;
    } cases[] = {
        {"spine/game/normal_sugar",
         {"red", "green", "blue", "yellow", "pink", "white", "red_face", "white_face", "bomb", "ten", "line", "lightning",
          "lightning_red", "lightning_white", "color_candy"},
         {"idle", "touch", "hold", "untouch", "tishi", "tishi_end", "set off"}},
        {"spine/game/random_sugar", {"random", "red", "color"},
         {"barrier_106_2", "barrier_106_touch", "barrier_106_hold", "barrier_106", "barrier_106_tishi", "barrier_106_tishi_end"}},
        {"spine/game/transform_sugar", {"red", "white"},
         {"ding", "untouch", "barrier_114_touch", "barrier_114_hold", "barrier_114", "barrier_114_tishi", "barrier_114_tishi_end"}},
        {"spine/game/timing_bomb_sugar", {"red", "pink"},
         {"zhadan", "shan", "zhadan_touch", "zhadan_hold", "zhadan_shan", "zhadan_shan_end", "shan_touch", "shan_hold",
          "shan_shan", "shan_shan_end"}},
        {"spine/game/timing_bomb_number", {"0", "5", "9"}, {"number", "number_touch", "number_hold"}},
        {"spine/game/ice_sugar", {"1", "2", "3"},
         {"barrier_101", "barrier_101_1", "barrier_101_2", "barrier_101_3", "barrier_101_4", "barrier_101_tishi", "barrier_101_tishi_end"}},
        {"spine/game/moveable_ice_sugar", {"cookie", "cookie2"}, {"cookie", "barrier_107", "barrier_107_tishi", "barrier_107_tishi_end"}},
        {"spine/game/soil_sugar", {"1", "2", "3", "2_1", "1_1", "shell"}, {"barrier_111_A"}},
        {"spine/game/coco_sugar", {}, {"normal", "1", "10", "empty"}},
        {"spine/game/fan_sugar", {"none_4", "none_6", "red_4", "white_6", "all"}, {"center", "roll", "go"}},
        {"spine/game/gift_sugar", {}, {"barrier_112", "barrier_hit", "barrier_112_disappear"}},
        {"spine/game/chocolate_sugar", {}, {"barrier_102_2", "barrier_102", "barrier_102_1", "barrier_102_tishi", "barrier_102_tishi_end"}},
        {"spine/game/fence_sugar", {}, {"barrier_103", "barrier_103_2"}},
        {"spine/game/key_sugar", {}, {"barrier_104", "barrier_104po"}},
        {"spine/game/panda_sugar", {}, {"barrier_109", "barrier_109_tishi", "barrier_109_tishi_end"}},
        {"spine/game/reward_bag", {}, {"animation", "reward_bag_tishi", "reward_bag_tishi_end"}},
        {"spine/game/boss_7", {}, {"idle", "anger", "attack_1", "attack_2", "attack_3", "hurt", "hurt_heavy", "halo", "lose"}},
        {"spine/game/boss_smoke", {}, {"smoke", "smoke_1"}},
        {"spine/game/create_special_2", {"bomb", "ten", "line", "lightning"}, {"create"}},
        {"spine/game/cross_effect", {}, {"one"}},
        {"spine/game/total_remove", {}, {"powerful"}},
        {"spine/game/link_line", {}, {"line"}},
        {"spine/game/link_lightning", {}, {"connect"}},
        {"spine/game/conch_skill", {}, {"shell_1", "shell_5", "pop"}},
        {"spine/game/rank", {}, {"Good", "Great", "Perfect", "Excellent", "Wonderfull"}},
        {"spine/game/before_game_water", {}, {"water_up", "water_loop", "popo_loop_1", "popo_loop_2"}},
        {"spine/stage_star", {}, {"star_no", "star_1", "star_3_get"}},
        {"spine/collect_g_j", {}, {"shop_gold", "shop_jewel", "main_gold", "main_jewel"}},
        {"spine/role/tamo", {}, {"bag", "star", "shop", "card", "HP"}},
        {"spine/luckyroller_light", {}, {"quick_yellow", "normal_blue", "yellow", "slow_yellow"}},
        {"spine/title", {}, {"title", "title_cycle"}},
        {"spine/game/barrier_108", {"red"}, {"zhadan"}},
    };
    for (const Case& c : cases) {
        auto d = SkeletonData::load(c.stem);
        ASSERT_FALSE(d->is_stand_in()) << c.stem;
        // EXPECT goes on after a miss, so one run lists all the names a figure lacks.
        for (auto& s : c.skins) EXPECT_TRUE(d->skin(s)) << c.stem << " skin " << s;
        for (auto& a : c.animations) EXPECT_TRUE(d->animation(a)) << c.stem << " animation " << a;
    }
}

}  // namespace
