// The frame of a board of 60 pieces at the game's 40 frames per second: the whole game frame while
// the board is settled and while ten of its pieces are removed and refilled from its emitters, the
// level's physics world alone, and the library stepping a bare copy of the same bodies.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

constexpr int kLevel = 961;  // level 960's board with three emitters above it
constexpr int kPieces = 60;
constexpr int kSeed = 7;
constexpr double kFrame = 1.0 / 40;  // the game scene's frame rate
constexpr int kSettleFrames = 30 * 40;  // 30 simulated seconds
constexpr int kStartFrames = 5000;
constexpr int kRemoved = 10;
// A cascade: the paced removal of ten (0.82 s), the refill's drops and their fall.
constexpr int kCascadeFrames = 80;
constexpr int kSettleBetween = 200;

std::vector<std::string> g_log;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// The game's writable folder for the run, so that nothing lands in the user's own.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/bench-board-XXXXXX";
        if (!mkdtemp(tmpl)) fail("cannot make a temporary data folder");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int normal_pieces(const GameScene& scene) {
    int n = 0;
    for (const auto& object : scene.registered()) n += object->get_category().has("normal");
    return n;
}

// Level 960 built from its map as the game builds it, then left alone while its pieces settle.
class SettledLevel {
public:
    SettledLevel() {
        auto& director = engine::Director::instance();
        director.reset();
        auto& files = engine::FileUtils::instance();
        files.set_package_root(SOURCE_ROOT);
        files.set_writable_dir(data_dir_.path());
        files.set_program_paths({std::string(SOURCE_ROOT) + "/tools/maps/", std::string(SOURCE_ROOT) + "/src/"});
        BoardClasses::register_all();
        SceneClasses::register_all();
        session_ = std::make_unique<LevelSession>();

        bool started = false;
        const auto listener = director.event_dispatcher().add_custom_listener(
            "GAME_START", [&](engine::EventCustom&) { started = true; });
        loading_ = engine::Scene::create();
        director.run_with_scene(loading_.get());
        director.step(kFrame);
        LevelStartRecord record;
        record.level = kLevel;
        record.random_seed = kSeed;
        SceneBuilder::build(record);
        // Textures load on a worker; give it time between frames.
        for (int i = 0; i < kStartFrames && !started; ++i) {
            director.step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        director.event_dispatcher().remove_listener(listener);
        if (!started) fail("level " + std::to_string(kLevel) + " never started");
        for (int i = 0; i < kSettleFrames; ++i) director.step(kFrame);

        scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
        if (!scene || !scene->physics_world()) fail("no game scene with a physics world is running");
        world = scene->physics_world();
        const int pieces = normal_pieces(*scene);
        if (pieces != kPieces || scene->sugar_count() != kPieces)
            fail("the board holds " + std::to_string(pieces) + " pieces and counts " +
                 std::to_string(scene->sugar_count()) + ", not " + std::to_string(kPieces));
    }
    ~SettledLevel() {
        session_.reset();
        engine::Director::instance().reset();
    }

    GameScene* scene = nullptr;
    engine::PhysicsWorld* world = nullptr;

private:
    TempDir data_dir_;
    engine::Ptr<engine::Scene> loading_;
    std::unique_ptr<LevelSession> session_;
};

cpVect cv(const engine::Vec2& v) { return cpv(v.x, v.y); }

// Clockwise degrees to the library's counter-clockwise radians.
double radians(double deg_cw) { return -deg_cw * M_PI / 180; }

// The engine keeps the centre of mass to itself; it is the density-weighted mean of the centroids.
cpVect centre_of_mass(const engine::PhysicsBody& body) {
    const double sx = body.default_scale_x(), sy = body.default_scale_y();
    double mass = 0;
    engine::Vec2 sum;
    for (const auto& s : body.shapes()) {
        const double m = s.area(sx, sy) * s.material().density;
        mass += m;
        sum += s.centroid(sx, sy) * m;
    }
    return mass > 0 ? cv(sum * (1 / mass)) : cpvzero;
}

// The world's bodies, shapes and settings in a space of the library's own, stepped as the world
// steps a frame.
class BareSpace {
public:
    explicit BareSpace(const engine::PhysicsWorld& world) : space_(cpSpaceNew()) {
        cpSpaceSetGravity(space_, cv(world.gravity()));
        cpSpaceSetIterations(space_, world.iterations());
        cpSpaceSetCollisionSlop(space_, world.collision_slop());
        cpSpaceSetIdleSpeedThreshold(space_, world.idle_speed_threshold());
        cpSpaceSetSleepTimeThreshold(space_, world.sleep_time_threshold());
        for (const auto& b : world.bodies()) add(*b);

        step_ = world.fixed_step();
        const double frame = kFrame * world.time_scale();
        substeps_ = std::min(static_cast<int>(std::floor(frame / step_ + 1e-6)), world.max_substeps());
        if (std::fabs(substeps_ * step_ - frame) > step_ * 1e-6)
            fail("a frame is not a whole number of the world's sub-steps");
    }
    ~BareSpace() {
        for (cpShape* s : shapes_) cpSpaceRemoveShape(space_, s), cpShapeFree(s);
        for (cpBody* b : bodies_) cpSpaceRemoveBody(space_, b), cpBodyFree(b);
        cpSpaceFree(space_);
    }
    BareSpace(const BareSpace&) = delete;
    BareSpace& operator=(const BareSpace&) = delete;

    void frame() {
        for (int i = 0; i < substeps_; ++i) cpSpaceStep(space_, step_);
    }
    int substeps() const { return substeps_; }

private:
    void add(const engine::PhysicsBody& b) {
        cpBody* body = b.is_dynamic() ? cpBodyNew(b.mass(), b.moment()) : cpBodyNewStatic();
        if (b.is_dynamic()) cpBodySetCenterOfGravity(body, centre_of_mass(b));
        cpBodySetAngle(body, radians(b.rotation()));
        cpBodySetPosition(body, cv(b.position()));
        if (b.is_dynamic()) {
            cpBodySetVelocity(body, cv(b.velocity()));
            cpBodySetAngularVelocity(body, radians(b.angular_velocity()));
        }
        cpSpaceAddBody(space_, body);
        bodies_.push_back(body);
        const double sx = b.default_scale_x(), sy = b.default_scale_y();
        for (const auto& s : b.shapes()) {
            std::vector<cpShape*> parts;
            switch (s.kind()) {
                case engine::PhysicsShape::Kind::circle:
                    parts.push_back(cpCircleShapeNew(body, s.scaled_radius(sx, sy), cv(s.scaled_offset(sx, sy))));
                    break;
                case engine::PhysicsShape::Kind::box: {
                    const auto c = s.scaled_corners(sx, sy);
                    const cpVect v[4] = {cv(c[0]), cv(c[1]), cv(c[2]), cv(c[3])};
                    parts.push_back(cpPolyShapeNew(body, 4, v, cpTransformIdentity, 0));
                    break;
                }
                case engine::PhysicsShape::Kind::chain: add_chain(body, s, sx, sy, parts); break;
            }
            for (cpShape* p : parts) {
                cpShapeSetElasticity(p, s.material().restitution);
                cpShapeSetFriction(p, s.material().friction);
                shapes_.push_back(cpSpaceAddShape(space_, p));
            }
        }
    }
    // Segments with their neighbours, as the engine joins a chain.
    static void add_chain(cpBody* body, const engine::PhysicsShape& s, double sx, double sy,
                          std::vector<cpShape*>& parts) {
        const std::size_t n = s.points().size(), count = s.segment_count();
        const bool wraps = count == n;
        auto pt = [&](std::size_t i) { return cv(s.scaled_point(i % n, sx, sy)); };
        for (std::size_t k = 0; k < count; ++k) {
            const cpVect a = pt(k), b = pt(k + 1);
            cpShape* seg = cpSegmentShapeNew(body, a, b, 0);
            cpSegmentShapeSetNeighbors(seg, k > 0 || wraps ? pt(k + n - 1) : a, k + 2 < n || wraps ? pt(k + 2) : b);
            parts.push_back(seg);
        }
    }

    cpSpace* space_;
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    double step_ = 0;
    int substeps_ = 0;
};

// The ten lowest free pieces handed to the link's remover, as a finished link of ten.
void start_cascade(GameScene& scene) {
    std::vector<GameObject*> free;
    for (const auto& object : scene.registered())
        if (object->get_category().has("normal") && object->get("state") == Value("normal")) free.push_back(object.get());
    if (free.size() < static_cast<std::size_t>(kRemoved)) fail("fewer than ten free pieces to remove");
    std::sort(free.begin(), free.end(), [](GameObject* a, GameObject* b) { return a->position().y < b->position().y; });
    Value link = Value::table();
    for (int i = 0; i < kRemoved; ++i) link.push(Value(free[static_cast<std::size_t>(i)]));
    link.set("type", "normal");
    GameObject* remover = scene.get_component("link_handler")->get_component("remover");
    auto m = MessagePool::get_free_ex("assign_remove_task", link);
    remover->send_message(*m);
}

SettledLevel* g_level = nullptr;
BareSpace* g_bare = nullptr;

void BM_GameFrame(benchmark::State& state) {
    auto& director = engine::Director::instance();
    for (auto _ : state) director.step(kFrame);
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_CascadeFrame(benchmark::State& state) {
    auto& director = engine::Director::instance();
    int frame = kCascadeFrames;
    for (auto _ : state) {
        if (frame == kCascadeFrames) {
            state.PauseTiming();
            for (int i = 0; i < kSettleBetween; ++i) director.step(kFrame);
            if (normal_pieces(*g_level->scene) != kPieces) fail("the refill did not bring the board back to 60 pieces");
            start_cascade(*g_level->scene);
            frame = 0;
            state.ResumeTiming();
        }
        director.step(kFrame);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldFrame(benchmark::State& state) {
    for (auto _ : state) g_level->world->step(kFrame);
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSpaceFrame(benchmark::State& state) {
    for (auto _ : state) g_bare->frame();
    state.counters["substeps"] = g_bare->substeps();
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_BareSpaceFrame)->Unit(benchmark::kMicrosecond);

// Passes every report to the reporter the command line chose (the library owns it) and keeps
// each case's mean real time, so that the share of the frame outside physics can be given.
class MeanKeeper : public benchmark::BenchmarkReporter {
public:
    explicit MeanKeeper(benchmark::BenchmarkReporter* inner) : inner_(inner) {}
    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& report) override {
        for (const Run& run : report) {
            if (run.error_occurred) continue;
            auto& m = means_[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") m.mean = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration) m.sum += run.GetAdjustedRealTime(), ++m.runs;
        }
        inner_->ReportRuns(report);
    }
    void Finalize() override { inner_->Finalize(); }

    // Microseconds, or a negative number when the case did not run.
    double mean(const std::string& name) const {
        auto it = means_.find(name);
        if (it == means_.end()) return -1;
        const Mean& m = it->second;
        return m.mean >= 0 ? m.mean : m.runs ? m.sum / m.runs : -1;
    }

private:
    struct Mean {
        double mean = -1, sum = 0;
        int runs = 0;
    };
    benchmark::BenchmarkReporter* inner_;
    std::map<std::string, Mean> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::set_log_console(false);
    engine::set_log_sink([](const std::string& line) { g_log.push_back(line); });
    try {
        // The level's world is the process's first space, whose creation keeps the library's
        // banner off stdout; the bare space comes after it.
        SettledLevel level;
        BareSpace bare(*level.world);
        engine::set_log_sink(nullptr);
        g_level = &level;
        g_bare = &bare;
        MeanKeeper keeper(benchmark::CreateDefaultDisplayReporter());
        benchmark::RunSpecifiedBenchmarks(&keeper);
        g_level = nullptr;
        g_bare = nullptr;
        const double frame = keeper.mean("BM_GameFrame"), world = keeper.mean("BM_WorldFrame");
        const double cascade = keeper.mean("BM_CascadeFrame"), bare_step = keeper.mean("BM_BareSpaceFrame");
        std::fflush(stdout);
        if (frame > 0 && world >= 0)
            std::fprintf(stderr, "mean frame %.1f us, world step %.1f us: %.0f%% of the frame is not physics\n",
                         frame, world, 100 * (frame - world) / frame);
        if (cascade > 0 && bare_step > 0)
            std::fprintf(stderr, "cascade frame %.1f us, settled frame %.1f us, bare step %.1f us: cascade %.2f x the bare step\n",
                         cascade, frame, bare_step, cascade / bare_step);
    } catch (const std::exception& e) {
        for (const auto& line : g_log) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "bench_board: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
