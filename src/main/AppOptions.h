#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The command line of the game. Each option is one row of a table, so new flags slot in.
class AppOptions {
public:
    // The account of a player who has not signed in to a server.
    static constexpr const char* kLocalPlayerId = "local_player";
    // The latest --now, the end of the year 9999: the clock's arithmetic stays far from overflowing.
    static constexpr int64_t kLatestNow = 253402300799;

    std::string root;      // package root; empty: default_root()
    std::string data_dir;  // writable directory; empty: the platform default
    bool headless = false;
    std::optional<long> frames;     // stop after this many frames
    std::string screenshot;         // save the last frame here (no window)
    std::optional<uint64_t> seed;   // for the level runner
    std::string map;                // a level-map file to play
    std::optional<int> level;       // a level number to play
    bool dump_board = false;        // print the board as JSON at the end
    std::string role;               // the role whose skill the level brings (its id or name)
    int role_level = 1;             // that role's level, 1 to 20
    std::vector<std::string> items; // pre-game items brought: move, bomb, lightning
    bool verbose = false;           // routine log lines too, not only warnings and errors
    // The account whose profile is played; empty: the device's tourist account, else local_player.
    std::string player_id;
    std::string server;             // the game server's endpoint; empty: the embedded one, or none
    bool offline = false;           // no game server at all
    int login_platform = 0;         // the start scene signs in by itself through 1 the chat app, 2 the messenger
    std::string updates;            // the update folder the embedded server serves
    bool profile = false;           // print the profile as JSON and exit
    std::optional<int64_t> now;     // the wall clock starts at these seconds since the epoch
    bool dump_scene = false;        // print the level's round, moves, score, goals and verdict at the end
    bool dump_ui = false;           // print the running scene, its layers and touchable widgets at the end
    std::string touches;            // a touch script to play
    std::string record_touches;     // where to write the session's touches
    std::string ui_demo;            // a dialog of the UI kit to open over the title card
    std::string update_key;         // a file with the public key update manifests are checked against
    bool help = false;

    struct Result {
        bool ok = true;
        std::string error;  // what was wrong, for the user
    };
    Result parse(const std::vector<std::string>& args);
    // Refuses, naming them, options given where the rest of the command line leaves them nothing
    // to do (a role without a level to bring it into, update files with no server of its own).
    Result check_together() const;
    // A program's whole command line: parse(), then, unless it asks for --help, check_together().
    Result parse_command_line(const std::vector<std::string>& args);
    bool plays_level() const { return !map.empty() || level.has_value(); }
    // The game starts its own server: neither --server nor --offline, not a level run, not --profile.
    bool embeds_server() const { return server.empty() && !offline && !plays_level() && !profile; }
    // No window: asked for, or implied by a screenshot.
    bool windowless() const { return headless || !screenshot.empty(); }
    // Frames to run: as given, else one when windowless (nothing else would stop it), else no limit.
    std::optional<long> frame_limit() const;

    static std::string usage();
    // The login platform of an app's name: "marlo" 1, "yoki" 2; 0 for any other.
    static int login_platform_of(const std::string& app);
    // The current dir when it holds src/ and res/; else the nearest folder above the program
    // that holds src/ (the build dir sits inside the package); else the current dir.
    static std::string default_root(const std::string& executable, const std::string& cwd);

private:
    std::set<std::string> given_;  // the options parse() has read
};
