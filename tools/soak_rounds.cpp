// A thousand seeded rounds on a board of 50 pieces, played headless with the messages of the
// link and its remover: after every round the action barrier must be back at 0 with the scene
// waiting for input, and the process's memory must stay flat once the pools have warmed up.
//
//     build/.../soak_rounds [rounds]      prints the barrier check and the resident memory
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "SoakSupport.h"
#include "engine/base/NumberRange.h"
#include "engine/scene/TextureCache.h"
#include "support/RoundDriver.h"

using engine::Value;

namespace {

constexpr int kLevel = 950;
constexpr int kPieces = 50;
constexpr int kSeed = 7;
constexpr double kFrame = 1.0 / 40;
constexpr int kFramesPerRound = 12;
constexpr int kMostFramesPerRound = 200;  // 5 s: a round still held by then is stuck
const char* const kColors[] = {"red", "blue", "green", "yellow"};

int fail(const std::string& why) {
    std::fprintf(stderr, "soak_rounds: %s\n", why.c_str());
    return 1;
}

// Three normal pieces of one colour in the query window, the colour with most pieces first.
std::vector<GameObject*> pick_link(GameScene& scene) {
    std::vector<GameObject*> best;
    for (const char* color : kColors) {
        std::vector<GameObject*> found;
        for (const auto& object : scene.registered())
            if (object->get_category().has("normal") && object->get("color") == Value(color) &&
                object->position().y <= 1480)
                found.push_back(object.get());
        if (found.size() > best.size()) best = found;
    }
    best.resize(std::min<std::size_t>(best.size(), 3));
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 1000;
    // The memory is read warm at round 100: fewer rounds would print a reading never taken.
    if (argc > 2 || (argc == 2 && !engine::whole_number(std::string(argv[1]), 100, std::numeric_limits<int>::max(), rounds)))
        return fail("the number of rounds must be a whole number of at least 100");
    char dir[] = "/tmp/soak-rounds-XXXXXX";
    if (!mkdtemp(dir)) return fail("cannot make a temporary data folder");
    engine::set_log_console(false);

    auto& director = engine::Director::instance();
    director.reset();
    use_tool_levels(dir);
    auto session = std::make_unique<LevelSession>();

    bool started = false;
    director.event_dispatcher().add_custom_listener("GAME_START", [&](engine::EventCustom&) { started = true; });
    auto loading = engine::Scene::create();
    director.run_with_scene(loading.get());
    director.step(kFrame);
    LevelStartRecord record;
    record.level = kLevel;
    record.random_seed = kSeed;
    SceneBuilder::build(record);
    for (int i = 0; i < 5000 && !started; ++i) {
        engine::TextureCache::instance().finish_reads();  // wait for the worker, not the clock
        director.step(kFrame);
    }
    if (!started) return fail("level " + std::to_string(kLevel) + " never started");
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (!scene) return fail("no game scene");
    scene->send_message(MessagePool::get_free_ex("start_animation_finish"));
    for (int i = 0; i < 40; ++i) director.step(kFrame);
    if (scene->section() != "hold_section") return fail("the level does not wait for input: " + scene->section());

    testenv::RoundDriver driver(scene);
    RandomGenerator& random = *GameGlobals::get().RandomGenerator;
    long warm = 0;
    int held_rounds = 0;
    for (int round = 1; round <= rounds; ++round) {
        std::vector<GameObject*> link = pick_link(*scene);
        if (link.size() < 3) return fail("round " + std::to_string(round) + ": no three pieces of one colour");
        std::vector<engine::Vec2> spots;
        for (GameObject* p : link) spots.push_back(p->position());
        driver.link(link);
        // What the top emitters would drop: new pieces where the link was.
        for (const engine::Vec2& at : spots) {
            GameObject* piece = ObjectFactory::get_instance().get("NormalSugar");
            piece->set("color", kColors[random.rand(0, 3)]);
            piece->set_position(at);
            driver.tunnel("add_sugar_without_count", Value(piece));
        }
        // The removed pieces' goal flights hold the round until they land.
        auto waiting = [&] { return scene->action_count() == 0 && scene->section() == "hold_section"; };
        int frames = 0;
        for (; frames < kFramesPerRound || (!waiting() && frames < kMostFramesPerRound); ++frames) director.step(kFrame);
        if (!waiting()) {
            ++held_rounds;
            std::fprintf(stderr, "round %d ends after %d frames with the barrier at %d in %s\n", round, frames,
                         scene->action_count(), scene->section().c_str());
        }
        if (round == 100) warm = resident_kib();
    }
    const long end = resident_kib();
    int pieces = 0;
    for (const auto& object : scene->registered()) pieces += object->get_category().has("normal");
    std::printf("rounds: %d, rounds not back at barrier 0 in hold_section: %d\n", rounds, held_rounds);
    std::printf("pieces on the board: %d (of %d), moves left: %d, score: %d\n", pieces, kPieces, scene->move_left(),
                scene->score());
    std::printf("resident memory: %ld KiB after round 100, %ld KiB after round %d (%+ld KiB)\n", warm, end, rounds,
                end - warm);

    session.reset();
    director.reset();
    std::filesystem::remove_all(dir);
    return held_rounds == 0 && pieces == kPieces ? 0 : 1;
}
