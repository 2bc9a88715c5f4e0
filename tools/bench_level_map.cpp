// The time from asking for a section's level map to its first frame: the hub is built, the
// map of section 1 (20 levels) is made with its buttons, stars and boss pictures, and one frame
// is drawn. Cold: every level map is read again; warm: the maps were read by an earlier visit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "UI/Scene/ExternalScene.h"
#include "core/AppGlobals.h"
#include "core/GameInit.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/LevelMapPreview.h"
#include "core/RPC.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "main/ProcessStart.h"

namespace {

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& director = engine::Director::instance();
    director.set_backend(std::make_shared<engine::HeadlessBackend>());
    char dir[] = "/tmp/bench-level-map-XXXXXX";
    auto& files = engine::FileUtils::instance();
    files.set_package_root(SOURCE_ROOT);
    files.set_writable_dir(std::string(mkdtemp(dir)) + "/");
    ProcessStart::set_search_paths();
    RPC::get_instance().set_endpoint(std::nullopt);
    GameInit::getInstance().load_game_module();
    GameInit::getInstance().init_game();
    AppGlobals::instance().set_player_id("bench");
    GameKernel::getInstance().readPlayerData();
}

void first_frame() {
    auto hub = ExternalScene::create();
    LayerManager::getInstance().clear_layer();
    hub->add_map(1);
    auto& director = engine::Director::instance();
    director.replace_scene(hub.get());
    director.step(1.0 / 60);
}

void BM_LevelMapFirstFrameCold(benchmark::State& state) {
    set_up();
    const long before = LevelMapPreview::instance().reads();
    for (auto _ : state) {
        LevelMapPreview::instance().clear();
        first_frame();
    }
    state.counters["map_reads"] =
        benchmark::Counter(static_cast<double>(LevelMapPreview::instance().reads() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelMapFirstFrameCold)->Unit(benchmark::kMillisecond);

void BM_LevelMapFirstFrameWarm(benchmark::State& state) {
    set_up();
    first_frame();
    const long before = LevelMapPreview::instance().reads();
    for (auto _ : state) first_frame();
    state.counters["map_reads"] = static_cast<double>(LevelMapPreview::instance().reads() - before);
}
BENCHMARK(BM_LevelMapFirstFrameWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
