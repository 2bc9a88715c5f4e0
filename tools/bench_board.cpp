// The game's frame against the physics it stands on. A board of N pieces (30, 60, 120, 240) on a
// map whose goals and moves never end it is timed in alternating blocks in one process: the whole
// game frame, the level's physics world stepped alone, and the library stepping a bare copy of the
// same bodies; each round gives one ratio, and the median over the rounds is printed, so a busy
// machine slows all three alike. Settled boards are timed before and after moves, and removal +
// refill as cascades of ten. Then one whole level is played by cascades with the board picture on, three times,
// giving its load, its longest frame and its real-time factor. A bare copy that stands for frames
// in which pieces leave and drop in replays the same bodies leaving and arriving.
//
//     build/release/tools/bench_board [--rounds R] [--pieces N,...] [--plays P]
#include <chipmunk/chipmunk.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/events/EventRouter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using engine::Value;

namespace {

constexpr int kTemplateLevel = 961;  // level 960's board with three emitters above it
constexpr int kBenchLevel = 962;     // the template with endless goals and moves, written per size
constexpr int kSeed = 7;
constexpr double kFrame = 1.0 / 40;  // the game scene's frame rate
constexpr int kStartFrames = 5000;
constexpr int kSettleFrames = 40 * 40;  // 40 simulated seconds for the tallest pile
constexpr int kBlockFrames = 40;
constexpr int kRemoved = 10;
// A cascade: the paced removal of ten (0.82 s), the refill's drops and their fall.
constexpr int kCascadeFrames = 80;
constexpr int kSettleBetween = 200;
constexpr int kPlayedFrameLimit = 40 * 600;
constexpr int kAfterVerdictFrames = 40 * 20;

std::vector<std::string> g_log;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

double now_us() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpu_us(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The game's writable folder and the bench's maps, so that nothing lands in the user's own.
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

// The template's board holding n pieces: every piece comes from the emitters, the frame is tall
// enough for 240, and neither the goal nor the moves run out.
void write_endless_map(const std::string& folder, int pieces) {
    const std::string from = std::string(SOURCE_ROOT) + "/tools/maps/GameEx/Resources/Levels/level_" +
                             std::to_string(kTemplateLevel) + ".json";
    std::ifstream in(from);
    if (!in) fail("cannot read " + from);
    nlohmann::json map = nlohmann::json::parse(in);
    constexpr int kRows = 36;
    const int cols = map["width"], rows = map["height"], cell = map["tileheight"];
    map["height"] = kRows;
    for (auto& p : map["properties"]) {
        if (p["name"] == "sugar_volume") p["value"] = pieces;
        if (p["name"] == "con_move") p["value"] = 1000000;
        if (p["name"] == "req_1_amount") p["value"] = 1000000;  // the most a goal may ask
    }
    for (auto& layer : map["layers"]) {
        if (layer["type"] == "tilelayer") {
            std::vector<int> data(static_cast<std::size_t>(cols * kRows), 0);
            // Emitters move to the top row; the board starts empty.
            if (layer["name"] == "Emitters")
                for (int i = 0; i < cols * rows; ++i)
                    if (layer["data"][i] != 0) data[static_cast<std::size_t>(i % cols)] = layer["data"][i];
            layer["data"] = data;
            layer["height"] = kRows;
        } else if (layer["name"] == "FrameSugar") {
            for (auto& pt : layer["objects"][0]["polyline"])
                if (pt["y"] != 0) pt["y"] = kRows * cell;
        } else if (layer["name"] == "BarrierSugar") {
            for (auto& o : layer["objects"]) o["y"] = static_cast<double>(o["y"]) + (kRows - rows) * cell;
        }
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/level_" + std::to_string(kBenchLevel) + ".json") << map.dump(1);
}

int normal_pieces(const GameScene& scene) {
    int n = 0;
    for (const auto& object : scene.registered()) n += object->get_category().has("normal");
    return n;
}

// One level built from its map as the game builds it, headless, until its start.
class BenchLevel {
public:
    BenchLevel(int level, const std::string& maps, const std::string& data) {
        auto& director = engine::Director::instance();
        director.reset();
        director.set_backend(std::make_shared<engine::HeadlessBackend>());
        auto& files = engine::FileUtils::instance();
        files.set_package_root(SOURCE_ROOT);
        files.set_writable_dir(data);
        files.set_program_paths({maps + "/", std::string(SOURCE_ROOT) + "/tools/maps/", std::string(SOURCE_ROOT) + "/src/"});
        BoardClasses::register_all();
        SceneClasses::register_all();
        session_ = std::make_unique<LevelSession>();

        bool started = false;
        const auto listener = director.event_dispatcher().add_custom_listener(
            "GAME_START", [&](engine::EventCustom&) { started = true; });
        loading_ = engine::Scene::create();
        director.run_with_scene(loading_.get());
        director.step(kFrame);
        const double wall0 = now_us(), cpu0 = cpu_us();
        LevelStartRecord record;
        record.level = level;
        record.random_seed = kSeed;
        SceneBuilder::build(record);
        for (int i = 0; i < kStartFrames && !started; ++i) {
            // Pictures load on the worker; wait for it rather than for the clock.
            engine::TextureCache::instance().finish_reads();
            director.step(kFrame);
        }
        load_wall_us = now_us() - wall0;
        load_cpu_us = cpu_us() - cpu0;
        director.event_dispatcher().remove_listener(listener);
        if (!started) fail("level " + std::to_string(level) + " never started");
        scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
        if (!scene || !scene->physics_world()) fail("no game scene with a physics world is running");
        world = scene->physics_world();
    }
    ~BenchLevel() {
        engine::Worker::instance().finish();
        session_.reset();
        engine::Director::instance().reset();
    }
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    GameScene* scene = nullptr;
    engine::PhysicsWorld* world = nullptr;
    double load_wall_us = 0, load_cpu_us = 0;

private:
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
// steps a frame. It can follow the world's changes: the bodies the game added and removed since
// the last look are copied (the new ones as they are then) and can be put in or taken out later,
// so that a bare copy replays a cascade with the same bodies coming and going.
class BareSpace {
public:
    struct Change {
        int frame;
        std::size_t copy;
        bool add;
    };

    explicit BareSpace(const engine::PhysicsWorld& world) : space_(cpSpaceNew()) {
        cpSpaceSetGravity(space_, cv(world.gravity()));
        cpSpaceSetIterations(space_, world.iterations());
        cpSpaceSetCollisionSlop(space_, world.collision_slop());
        cpSpaceSetIdleSpeedThreshold(space_, world.idle_speed_threshold());
        cpSpaceSetSleepTimeThreshold(space_, world.sleep_time_threshold());
        for (const auto& b : world.bodies()) put(track(*b));

        step_ = world.fixed_step();
        const double frame = kFrame * world.time_scale();
        substeps_ = std::min(static_cast<int>(std::floor(frame / step_ + 1e-6)), world.max_substeps());
        if (std::fabs(substeps_ * step_ - frame) > step_ * 1e-6)
            fail("a frame is not a whole number of the world's sub-steps");
    }
    ~BareSpace() {
        for (Copy& c : copies_) {
            for (cpShape* s : c.shapes) {
                if (c.in_space) cpSpaceRemoveShape(space_, s);
                cpShapeFree(s);
            }
            if (c.in_space) cpSpaceRemoveBody(space_, c.body);
            cpBodyFree(c.body);
        }
        cpSpaceFree(space_);
    }
    BareSpace(const BareSpace&) = delete;
    BareSpace& operator=(const BareSpace&) = delete;

    void frame() {
        for (int i = 0; i < substeps_; ++i) cpSpaceStep(space_, step_);
    }
    int substeps() const { return substeps_; }

    // What the world added and removed since the last look, as changes after the given frame.
    void look(const engine::PhysicsWorld& world, int frame, std::vector<Change>& changes) {
        std::unordered_map<const engine::PhysicsBody*, std::size_t> now;
        for (const auto& b : world.bodies()) {
            auto it = tracked_.find(b.get());
            if (it != tracked_.end()) now.emplace(b.get(), it->second);
            else changes.push_back({frame, now[b.get()] = track(*b), true});
        }
        for (const auto& [body, copy] : tracked_)
            if (!now.count(body)) changes.push_back({frame, copy, false});
        tracked_ = std::move(now);
    }
    void apply(const Change& c) { c.add ? put(c.copy) : take(c.copy); }

private:
    struct Copy {
        cpBody* body;
        std::vector<cpShape*> shapes;
        bool in_space = false;
    };

    std::size_t track(const engine::PhysicsBody& b) {
        copies_.push_back(copy(b));
        return tracked_[&b] = copies_.size() - 1;
    }
    void put(std::size_t i) {
        Copy& c = copies_[i];
        if (c.in_space) return;
        cpSpaceAddBody(space_, c.body);
        for (cpShape* s : c.shapes) cpSpaceAddShape(space_, s);
        c.in_space = true;
    }
    void take(std::size_t i) {
        Copy& c = copies_[i];
        if (!c.in_space) return;
        for (cpShape* s : c.shapes) cpSpaceRemoveShape(space_, s);
        cpSpaceRemoveBody(space_, c.body);
        c.in_space = false;
    }

    static Copy copy(const engine::PhysicsBody& b) {
        cpBody* body = b.is_dynamic() ? cpBodyNew(b.mass(), b.moment()) : cpBodyNewStatic();
        if (b.is_dynamic()) cpBodySetCenterOfGravity(body, centre_of_mass(b));
        cpBodySetAngle(body, radians(b.rotation()));
        cpBodySetPosition(body, cv(b.position()));
        if (b.is_dynamic()) {
            cpBodySetVelocity(body, cv(b.velocity()));
            cpBodySetAngularVelocity(body, radians(b.angular_velocity()));
        }
        Copy c{body, {}};
        const double sx = b.default_scale_x(), sy = b.default_scale_y();
        for (const auto& s : b.shapes()) {
            std::vector<cpShape*> parts;
            switch (s.kind()) {
                case engine::PhysicsShape::Kind::circle:
                    parts.push_back(cpCircleShapeNew(body, s.scaled_radius(sx, sy), cv(s.scaled_offset(sx, sy))));
                    break;
                case engine::PhysicsShape::Kind::box: {
                    const auto k = s.scaled_corners(sx, sy);
                    const cpVect v[4] = {cv(k[0]), cv(k[1]), cv(k[2]), cv(k[3])};
                    parts.push_back(cpPolyShapeNew(body, 4, v, cpTransformIdentity, 0));
                    break;
                }
                case engine::PhysicsShape::Kind::chain: add_chain(body, s, sx, sy, parts); break;
            }
            for (cpShape* p : parts) {
                cpShapeSetElasticity(p, s.material().restitution);
                cpShapeSetFriction(p, s.material().friction);
                c.shapes.push_back(p);
            }
        }
        return c;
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
    std::vector<Copy> copies_;
    std::unordered_map<const engine::PhysicsBody*, std::size_t> tracked_;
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


// Microseconds of this thread's CPU per frame of a block of frames: on a shared machine the time
// others take the core from us is not counted.
double block_us(int frames, const std::function<void()>& frame) {
    const double t0 = cpu_us(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) frame();
    return (cpu_us(CLOCK_THREAD_CPUTIME_ID) - t0) / frames;
}

void step_game(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::instance().step(kFrame);
}

struct Paired {
    double game_us = 0, bare_us = 0;  // this thread's CPU over the frames
};

// Game frames from the board as it stands (`start` runs first, untimed), then a bare copy of that
// board through as many frames, with the bodies the game added and removed coming and going after
// the same frames. `each` sees every game frame's wall and CPU microseconds.
Paired paired_frames(BenchLevel& level, int frames, const std::function<void()>& start,
                     const std::function<void(double, double)>& each = {}) {
    BareSpace bare(*level.world);
    std::vector<BareSpace::Change> changes;
    std::vector<const engine::PhysicsBody*> seen, now;
    auto bodies = [&](std::vector<const engine::PhysicsBody*>& into) {
        into.clear();
        for (const auto& b : level.world->bodies()) into.push_back(b.get());
    };
    bodies(seen);
    if (start) start();
    Paired p;
    auto& director = engine::Director::instance();
    for (int i = 0; i < frames; ++i) {
        const double w0 = now_us(), c0 = cpu_us(CLOCK_THREAD_CPUTIME_ID);
        director.step(kFrame);
        const double c = cpu_us(CLOCK_THREAD_CPUTIME_ID) - c0;
        p.game_us += c;
        if (each) each(now_us() - w0, c);
        bodies(now);
        if (now != seen) bare.look(*level.world, i, changes), seen.swap(now);
    }
    std::size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        // The game's frame pays for the bodies it adds and takes out; so does the bare one.
        const double c0 = cpu_us(CLOCK_THREAD_CPUTIME_ID);
        bare.frame();
        for (; next < changes.size() && changes[next].frame == i; ++next) bare.apply(changes[next]);
        p.bare_us += cpu_us(CLOCK_THREAD_CPUTIME_ID) - c0;
    }
    return p;
}

struct Ratios {
    std::vector<double> game, world, bare_us;
    void print(const char* what, int pieces) const {
        char world_text[32] = "";
        if (!world.empty()) std::snprintf(world_text, sizeof world_text, "  world %.3f x bare", median(world));
        std::printf("%4d pieces  %-22s game %.3f x bare%s  (bare %.1f us)\n", pieces, what, median(game), world_text,
                    median(bare_us));
    }
};

// Rounds of a game block, a world block and a bare block on a settled board.
Ratios settled_rounds(BenchLevel& level, int rounds) {
    BareSpace bare(*level.world);
    Ratios r;
    auto& director = engine::Director::instance();
    for (int i = 0; i < rounds; ++i) {
        const double game = block_us(kBlockFrames, [&] { director.step(kFrame); });
        const double world = block_us(kBlockFrames, [&] { level.world->step(kFrame); });
        const double b = block_us(kBlockFrames, [&] { bare.frame(); });
        r.game.push_back(game / b);
        r.world.push_back(world / b);
        r.bare_us.push_back(b);
    }
    return r;
}

// Rounds of one cascade's frames against a bare copy of the board it starts from, through which
// the same pieces leave and drop in.
Ratios cascade_rounds(BenchLevel& level, int pieces, int rounds) {
    Ratios r;
    for (int i = 0; i < rounds; ++i) {
        step_game(kSettleBetween);
        if (normal_pieces(*level.scene) != pieces)
            fail("the refill did not bring the board back to " + std::to_string(pieces) + " pieces");
        const Paired p = paired_frames(level, kCascadeFrames, [&] { start_cascade(*level.scene); });
        r.game.push_back(p.game_us / p.bare_us);
        r.bare_us.push_back(p.bare_us / kCascadeFrames);
    }
    return r;
}

struct SizeResult {
    int pieces;
    double settled_us, bare_us;
};

SizeResult bench_size(int pieces, int rounds, const TempDir& dir) {
    write_endless_map(dir.path() + "/maps/GameEx/Resources/Levels", pieces);
    BenchLevel level(kBenchLevel, dir.path() + "/maps", dir.path() + "/data");
    step_game(kSettleFrames);
    const int have = normal_pieces(*level.scene);
    if (have != pieces || level.scene->sugar_count() != pieces)
        fail("the board holds " + std::to_string(have) + " pieces and counts " +
             std::to_string(level.scene->sugar_count()) + ", not " + std::to_string(pieces));
    const Ratios before = settled_rounds(level, rounds);
    before.print("settled, before moves", pieces);
    const Ratios cascades = cascade_rounds(level, pieces, rounds);
    cascades.print("removal + refill", pieces);
    step_game(kSettleBetween);
    const Ratios after = settled_rounds(level, rounds);
    after.print("settled, after moves", pieces);
    std::fflush(stdout);
    // The growth is read on the board as it first settles: after cascades a tall pile may still move.
    return {pieces, median(before.game) * median(before.bare_us), median(before.bare_us)};
}

// Least-squares slope of log(time) over log(pieces).
double growth(const std::vector<SizeResult>& sizes, double SizeResult::*field) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(sizes.size());
    for (const auto& s : sizes) {
        const double x = std::log(s.pieces), y = std::log(s.*field);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// The template level itself, played by cascades from its load to its verdict and a little after,
// several times: its load, its longest frame (the board picture is taken in it) and its real-time
// factor against the bare physics' own: each stretch of frames from one cascade to the next is set
// against a bare copy of the board it started from, through which the same pieces leave and drop
// in, and the median ratio over the rounds of every play is printed. One play gives a handful of
// rounds, too few for a median that a busy moment of the machine does not move.
struct Play {
    double load_cpu_us = 0, load_wall_us = 0;
    double longest = 0, longest_cpu = 0, total_cpu = 0;
    int longest_at = 0, frames = 0;
    std::string verdict;
    std::vector<double> factors;
};

Play play_level(const TempDir& dir) {
    BenchLevel level(kTemplateLevel, dir.path() + "/maps", dir.path() + "/data");
    Play play;
    play.load_cpu_us = level.load_cpu_us;
    play.load_wall_us = level.load_wall_us;
    auto each = [&](double wall, double cpu) {
        if (wall > play.longest) play.longest = wall, play.longest_at = play.frames;
        play.longest_cpu = std::max(play.longest_cpu, cpu);
        play.total_cpu += cpu;
        ++play.frames;
    };
    while (level.scene->verdict().empty() && play.frames < kPlayedFrameLimit) {
        auto cascade = [&] {
            if (play.frames > 0) start_cascade(*level.scene);
        };
        const Paired p = paired_frames(level, kSettleBetween, cascade, each);
        if (level.scene->verdict().empty()) play.factors.push_back(p.bare_us / p.game_us);
    }
    if (level.scene->verdict().empty()) fail("the played level reached no verdict");
    for (int i = 0; i < kAfterVerdictFrames; ++i) {
        const double t0 = now_us(), c0 = cpu_us(CLOCK_THREAD_CPUTIME_ID);
        engine::Director::instance().step(kFrame);
        each(now_us() - t0, cpu_us(CLOCK_THREAD_CPUTIME_ID) - c0);
    }
    play.verdict = level.scene->verdict();
    return play;
}

void played_level(const TempDir& dir, int plays) {
    std::vector<Play> all;
    for (int i = 0; i < plays; ++i) all.push_back(play_level(dir));
    std::vector<double> load_cpu, load_wall, factors;
    double total_cpu = 0;
    int frames = 0;
    const Play* worst = &all.front();
    std::string each_round;
    for (const Play& p : all) {
        load_cpu.push_back(p.load_cpu_us);
        load_wall.push_back(p.load_wall_us);
        total_cpu += p.total_cpu;
        frames += p.frames;
        if (p.longest > worst->longest) worst = &p;
        factors.insert(factors.end(), p.factors.begin(), p.factors.end());
        if (!each_round.empty()) each_round += " |";
        for (double f : p.factors) {
            char text[16];
            std::snprintf(text, sizeof text, " %.2f", f);
            each_round += text;
        }
    }
    std::printf("level %d load (median of %d): %.1f ms CPU, %.1f ms from the start to the first level frame\n",
                kTemplateLevel, plays, median(load_cpu) / 1000, median(load_wall) / 1000);
    std::printf("level %d played to \"%s\" in %d frames: longest frame %.2f ms (frame %d; the most CPU a frame "
                "took %.2f ms), mean %.1f us CPU\n",
                kTemplateLevel, worst->verdict.c_str(), worst->frames, worst->longest / 1000, worst->longest_at,
                worst->longest_cpu / 1000, total_cpu / frames);
    std::printf("headless %.0f x real time of CPU; against the bare physics on the same boards: %.2f of its factor "
                "(median of %zu rounds in %d plays:%s)\n",
                frames * kFrame / (total_cpu / 1e6), median(factors), factors.size(), plays, each_round.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 21, plays = 3;
    std::vector<int> sizes = {30, 60, 120, 240};
    // Counts of 1 or more, whole: a mistyped one is refused rather than run as some other count.
    constexpr int kMost = std::numeric_limits<int>::max();
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[++i] : "";
        if (a == "--rounds") ok = engine::whole_number(v, 1, kMost, rounds);
        else if (a == "--plays") ok = engine::whole_number(v, 1, kMost, plays);
        else if (a == "--pieces") {
            sizes.clear();
            for (std::size_t from = 0, to = 0; ok && from <= v.size(); from = to + 1) {
                to = std::min(v.find(',', from), v.size());
                int n = 0;
                ok = engine::whole_number(std::string_view(v).substr(from, to - from), 1, kMost, n);
                sizes.push_back(n);
            }
        } else ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: bench_board [--rounds R] [--pieces N,...] [--plays P] (counts of 1 or more)\n");
        return 2;
    }
    // Nobody listens: sound plays to nothing rather than asking the machine for a card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // As the headless game does: the sound library loads on a thread, not in the level's first frames.
    engine::AudioEngine::load_ahead();
    engine::set_log_console(false);
    engine::set_log_sink([](const std::string& line) { g_log.push_back(line); });
    try {
        TempDir dir;
        std::printf("medians over %d rounds of %d frames (cascades: %d frames); ratios to the bare space\n", rounds,
                    kBlockFrames, kCascadeFrames);
        std::vector<SizeResult> results;
        for (int n : sizes) results.push_back(bench_size(n, rounds, dir));
        if (results.size() > 1) {
            const double game = growth(results, &SizeResult::settled_us), bare = growth(results, &SizeResult::bare_us);
            std::printf("growth of the settled frame: game N^%.2f, bare space N^%.2f, the game's share over the "
                        "physics N^%.2f\n", game, bare, game - bare);
        }
        played_level(dir, plays);
    } catch (const std::exception& e) {
        for (const auto& line : g_log) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "bench_board: %s\n", e.what());
        return 1;
    }
    return 0;
}
