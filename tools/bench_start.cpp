// What a player waits for and what the machine holds, measured on child game_app processes
// (median of several runs, each a fresh process on the same data folder): the cold start to the
// end of the first frame of the first scene, headless and (with DISPLAY set) in a window; the
// program's load alone (--help) as the floor under it; in a window, the floor that SDL and the GL
// driver set (this program opening a bare window of the game's size and drawing one frame); a
// level's first frame; and the peak resident memory of a played level. A frame's end is when the
// run's one-frame dump arrives.
//
//     bench_start [--app PATH] [--runs N] [--level L] [--seed S] [--frames F]
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/NumberRange.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"

extern char** environ;

namespace {

struct Run {
    double wall_ms = 0;
    double first_output_ms = 0;  // to the first byte the child printed
    double cpu_ms = 0;
    double peak_mib = 0;
};

struct Options {
    std::string app;
    int runs = 9;
    int level = 5;
    int seed = 3;
    int frames = 4000;
};

// One child; the time from spawning to its first output and to its exit. A run's dump
// (--dump-ui, --dump-scene) is printed as its frame loop ends, before the process tears down.
Run run_child(const std::string& app, const std::vector<std::string>& args) {
    std::vector<std::string> all = {app};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, app.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + app);
    }
    std::chrono::steady_clock::time_point first_output{};
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (first_output == std::chrono::steady_clock::time_point{}) first_output = std::chrono::steady_clock::now();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost the child " + app);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(app + " " + (args.empty() ? "" : args.front()) + "... did not end cleanly");
    Run r;
    r.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (first_output != std::chrono::steady_clock::time_point{})
        r.first_output_ms = std::chrono::duration<double, std::milli>(first_output - start).count();
    r.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    r.peak_mib = usage.ru_maxrss / 1024.0;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Medians {
    double wall_ms, first_output_ms, cpu_ms, peak_mib;
};

// A first run warms the data folder (a first start writes the profile), then the measured runs.
Medians measure(const Options& o, const std::vector<std::string>& args) {
    run_child(o.app, args);
    std::vector<double> wall, first, cpu, peak;
    for (int i = 0; i < o.runs; ++i) {
        const Run r = run_child(o.app, args);
        wall.push_back(r.wall_ms);
        first.push_back(r.first_output_ms);
        cpu.push_back(r.cpu_ms);
        peak.push_back(r.peak_mib);
    }
    return {median(wall), median(first), median(cpu), median(peak)};
}

// The child of the floor's runs: SDL's video, a window as the game opens it, its renderer, and one
// frame with what the game's first one needs (a fill and a textured quad), then a line. What the
// game's own start costs is what it takes over this.
int bare_window() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    const auto opened = engine::SdlBackend::open_window("bench_start", engine::Director::instance().visible_size());
    if (!opened.window) {
        std::fprintf(stderr, "bench_start: %s\n", opened.error.c_str());
        return 1;
    }
    SDL_Renderer* renderer = opened.renderer;
    SDL_SetRenderDrawColor(renderer, 255, 248, 225, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* glyphs = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(glyphs, nullptr, 0x80ffffff);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_FPoint corners[6] = {{10, 10}, {200, 10}, {200, 60}, {10, 10}, {200, 60}, {10, 60}};
    const SDL_FPoint uv[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    SDL_Vertex quad[6];
    for (int i = 0; i < 6; ++i) quad[i] = {corners[i], SDL_Color{255, 138, 101, 255}, uv[i]};
    SDL_RenderGeometry(renderer, nullptr, quad, 6, nullptr, 0);
    SDL_RenderGeometry(renderer, texture, quad, 6, nullptr, 0);
    SDL_RenderPresent(renderer);
    std::printf("presented\n");
    std::fflush(stdout);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(glyphs);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(opened.window);
    SDL_Quit();
    return 0;
}

const char* verdict(double value, double target) { return value <= target ? "within" : "OVER"; }

std::string default_app(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path here = ec ? std::filesystem::path(argv0) : self;
    return (here.parent_path().parent_path() / "game_app").string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--bare-window") return bare_window();
    Options o;
    o.app = default_app(argv[0]);
    // Whole numbers, a seed the game takes, counts of 1 or more: a mistyped one is refused rather
    // than measured as some other run.
    constexpr int kMost = std::numeric_limits<int>::max();
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[++i] : "";
        if (a == "--app") ok = !(o.app = v).empty();
        else if (a == "--runs") ok = engine::whole_number(v, 1, kMost, o.runs);
        else if (a == "--level") ok = engine::whole_number(v, o.level);
        else if (a == "--seed") ok = engine::whole_number(v, 0, kMost, o.seed);
        else if (a == "--frames") ok = engine::whole_number(v, 1, kMost, o.frames);
        else ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: bench_start [--app PATH] [--runs N] [--level L] [--seed S] [--frames F] (whole numbers,"
                             " seed 0 or more, runs and frames 1 or more)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char dir_template[] = "/tmp/bench-start-XXXXXX";
    const char* made = mkdtemp(dir_template);
    if (!made) {
        std::perror("bench_start: mkdtemp");
        return 1;
    }
    const std::string dir = made;
    try {
        std::printf("medians of %d runs of %s, data folder %s\n", o.runs, o.app.c_str(), dir.c_str());
        const Medians load = measure(o, {"--help"});
        std::printf("program load alone (--help): %.1f ms, %.1f ms CPU, %.1f MiB\n", load.wall_ms, load.cpu_ms, load.peak_mib);
        const std::vector<std::string> home = {"--frames", "1", "--offline", "--dump-ui", "--data-dir", dir};
        std::vector<std::string> headless = home;
        headless.insert(headless.begin(), "--headless");
        const Medians cold = measure(o, headless);
        std::printf("cold start to the first frame of the first scene, headless: %.1f ms (%s the 30 ms target; %.1f to the "
                    "process's end, %.1f ms CPU)\n",
                    cold.first_output_ms, verdict(cold.first_output_ms, 30), cold.wall_ms, cold.cpu_ms);
        if (std::getenv("DISPLAY")) {
            const Medians window = measure(o, home);
            std::printf("cold start to the first frame of the first scene, window on %s: %.1f ms (%s the 30 ms target; %.1f "
                        "to the process's end, %.1f ms CPU)\n",
                        std::getenv("DISPLAY"), window.first_output_ms, verdict(window.first_output_ms, 30), window.wall_ms,
                        window.cpu_ms);
            Options bare = o;
            bare.app = std::filesystem::read_symlink("/proc/self/exe").string();
            const Medians floor = measure(bare, {"--bare-window"});
            std::printf("a bare SDL window of the game's size with one frame (the floor of SDL and its GL driver): %.1f ms, "
                        "%.1f ms CPU; the game's start takes %.1f ms over it\n",
                        floor.first_output_ms, floor.cpu_ms, window.first_output_ms - floor.first_output_ms);
        } else {
            std::printf("cold start in a window: skipped (no DISPLAY)\n");
        }
        const std::string level = std::to_string(o.level), seed = std::to_string(o.seed);
        const std::vector<std::string> level_args = {"--headless", "--level", level, "--seed", seed, "--offline",
                                                     "--dump-scene", "--data-dir", dir, "--frames"};
        auto with_frames = [&](int frames) {
            auto args = level_args;
            args.push_back(std::to_string(frames));
            return args;
        };
        const Medians first = measure(o, with_frames(1));
        std::printf("level %d from the start to its first frame: %.1f ms (%s the 60 ms target; %.1f over the program's load; "
                    "%.1f to the process's end, %.1f ms CPU)\n",
                    o.level, first.first_output_ms, verdict(first.first_output_ms, 60), first.first_output_ms - load.wall_ms,
                    first.wall_ms, first.cpu_ms);
        const Medians played = measure(o, with_frames(o.frames));
        std::printf("peak resident memory, level %d seed %d, %d frames: %.1f MiB (1 frame %.1f MiB, the program alone %.1f; "
                    "%s the 40 MiB target)\n",
                    o.level, o.seed, o.frames, played.peak_mib, first.peak_mib, load.peak_mib, verdict(played.peak_mib, 40));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_start: %s\n", e.what());
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::remove_all(dir);
    return 0;
}
