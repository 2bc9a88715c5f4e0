// Starts and ends one level many times in one process through the scene navigator, as the game
// does between levels, and prints the resident memory after the first, the tenth (caches and the
// allocator have warmed up by then) and the last end: a level that leaves anything behind grows it.
//
//   build/release/tools/soak_sessions [STARTS]     (default 100)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelSession.h"
#include "SoakSupport.h"
#include "engine/base/NumberRange.h"
#include "UI/Scene/SceneNavigator.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr int kLevel = 950;
constexpr double kFrame = 1.0 / 40;
constexpr int kPlayFrames = 120;  // three seconds of play before the level is left

int fail(const std::string& why) {
    std::fprintf(stderr, "soak_sessions: %s\n", why.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    int starts = 100;
    if (argc > 2 || (argc == 2 && !engine::whole_number(std::string(argv[1]), 10, std::numeric_limits<int>::max(), starts)))
        return fail("the number of starts must be a whole number of at least 10");
    char dir[] = "/tmp/soak-sessions-XXXXXX";
    if (!mkdtemp(dir)) return fail("cannot make a temporary data folder");
    auto& director = engine::Director::instance();
    use_tool_levels(dir);

    auto& navigator = SceneNavigator::instance();
    bool started = false;
    director.event_dispatcher().add_custom_listener("GAME_START", [&](engine::EventCustom&) { started = true; });
    navigator.show_title();
    director.step(kFrame);
    long after_first = 0, after_tenth = 0;
    std::size_t objects_between = 0;
    for (int i = 1; i <= starts; ++i) {
        started = false;
        LevelStartRecord record;
        record.level = kLevel;
        record.random_seed = i;
        std::string error;
        if (!navigator.start_level(record, error)) return fail(error);
        for (int f = 0; f < 5000 && !started; ++f) {
            engine::TextureCache::instance().finish_reads();
            director.step(kFrame);
        }
        if (!started) return fail("start " + std::to_string(i) + ": the level never started");
        for (int f = 0; f < kPlayFrames; ++f) director.step(kFrame);
        navigator.end_level();
        navigator.show_title();
        for (int f = 0; f < 3; ++f) director.step(kFrame);
        if (i == 10) after_tenth = resident_kib();
        if (i == 1) {
            after_first = resident_kib();
            objects_between = GameObject::live_count();
        } else if (GameObject::live_count() != objects_between) {
            return fail("start " + std::to_string(i) + " left " +
                        std::to_string(GameObject::live_count() - objects_between) + " game objects behind");
        }
    }
    const long after_last = resident_kib();
    std::printf("level %d started and ended %d times; game objects alive between levels: %zu\n", kLevel, starts,
                objects_between);
    std::printf("resident memory: %ld KiB after the first end, %ld KiB after the tenth, %ld KiB after end %d "
                "(%+ld KiB since the tenth)\n",
                after_first, after_tenth, after_last, starts, after_last - after_tenth);
    navigator.reset();
    director.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
