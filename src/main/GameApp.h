#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "AppOptions.h"
#include "TouchScript.h"
#include "engine/platform/DirectoryLock.h"

class EmbeddedServer;
class LevelRunner;
class TouchRecorder;

// One run of the program: sets up files, clock, server and profile from the options, opens the
// backend, shows the first scene (or goes straight into a level), drives the frame loop with the
// touch script, and prints what the options ask for at the end.
//
//   AppOptions options;  options.parse(args);
//   return GameApp(options).run(argv[0]);
class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();
    // The exit code: 0, 1 for a failed run (a broken map, a script line that cannot play), 2 for
    // a setup that cannot be (a bad folder or player id).
    int run(const char* argv0);

private:
    // Each answers an exit code to stop with, or nothing to go on.
    std::optional<int> set_up(const char* argv0);
    std::optional<int> open_backend();
    std::optional<int> start();
    // Whether the run starts on the start scene (no level, profile or demo asked for).
    bool starts_at_home() const;
    // Once a frame: the level's start, the script, the recorder, the frame limit.
    void frame();
    // Headless, the game's clock waits (in real time, up to the server's time-out) for the
    // server requests in flight, so answers land at the same game time on every machine.
    void wait_for_server() const;
    // The seconds the script counts on: the level's clock with --map/--level, else the game's;
    // either stands still while a loading scene preloads, which takes more frames in a window
    // than headless, so that a script's times mean the same moment of play in both.
    double script_clock() const;
    static bool preloading();
    int finish();
    void fail(const std::string& error);

    AppOptions options_;
    engine::DirectoryLock data_lock_;  // one game at a time on a data folder
    std::unique_ptr<EmbeddedServer> embedded_;  // the game's own server, when no other is named
    std::optional<TouchScript> script_;
    std::unique_ptr<LevelRunner> level_;
    std::unique_ptr<TouchRecorder> recorder_;
    std::chrono::steady_clock::time_point start_deadline_;  // the level must have started by then
    long level_frames_ = 0;  // frames since the level's start, but for those preloading
    double script_time_ = 0;  // the game's time, but for the frames preloading
    long frames_ = 0;
    int rc_ = 0;
    bool windowless_ = false;
};
