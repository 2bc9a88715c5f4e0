/*
 * Turns the command-line words into the fields of AppOptions by way of one static table, whose
 * rows each hold a name, a value placeholder, a help text and a function that checks and stores
 * the value. parse() looks each word up there and notes the name in given_; check_together() then
 * uses given_ and the fields to refuse combinations that have no effect, so it has to run after
 * parse(). usage() prints the same rows, which keeps the help in step with what is accepted.
 * frame_limit() and default_root() work out the settings the user left open.
 */
#include "AppOptions.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/AppGlobals.h"
#include "UiDemo.h"
#include "engine/base/NumberRange.h"
#include "engine/render/ImageFile.h"

namespace {
namespace fs = std::filesystem;

// A null value decides two things: parse() then refuses "--name=x", and usage() prints no
// placeholder. Several rows store the text before judging it, so after a refusal the field may
// hold the refused value.
struct Option {
    const char* name;
    const char* value;  // null: a flag without a value
    const char* help;
    std::function<bool(AppOptions&, const std::string&)> apply;  // false: the value is not valid
};

// Built on the first call and kept until the program ends, so the Option pointer parse() takes
// into it stays valid.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--root", "DIR", "package root (holds src/ and res/)",
         [](AppOptions& o, const std::string& v) { o.root = v; return !v.empty(); }},
        {"--data-dir", "DIR", "writable directory (default $XDG_DATA_HOME/sugar-link/, else ~/.local/share/sugar-link/)",
         [](AppOptions& o, const std::string& v) { o.data_dir = v; return !v.empty(); }},
        {"--update-key", "FILE", "check hot-update manifests against the public key in FILE (default: the built-in key)",
         [](AppOptions& o, const std::string& v) { o.update_key = v; return !v.empty(); }},
        {"--headless", nullptr, "no window",
         [](AppOptions& o, const std::string&) { o.headless = true; return true; }},
        {"--frames", "N",
         "stop after N frames, a loading screen's preload not counted (windowless default 1; 60 with --ui-demo)",
         [](AppOptions& o, const std::string& v) {
             // The field is assigned only after the check, so a refused count leaves frames unset
             // and 0 never reaches the frame limit.
             long n = 0;
             if (!engine::whole_number(v, n) || n < 1) return false;
             o.frames = n;
             return true;
         }},
        {"--screenshot", "FILE", "save the last frame as FILE (.png or .jpg); no window",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return engine::ImageFile::can_save(v);
         }},
        {"--seed", "S", "seed of the level's random generator and of the session's other draws",
         [](AppOptions& o, const std::string& v) {
             uint64_t s = 0;
             if (!engine::whole_number(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--map", "FILE", "play the level map FILE (a NAME.json export of the map editor)",
         [](AppOptions& o, const std::string& v) { o.map = v; return !v.empty(); }},
        {"--level", "N",
         "play level N, below 0 a developer board (with --map: the number that names its boss script; default N of "
         "level_N.json)",
         [](AppOptions& o, const std::string& v) {
             int n = 0;
             if (!engine::whole_number(v, n)) return false;
             o.level = n;
             return true;
         }},
        {"--role", "NAME", "bring the skill of a role into the --map or --level run: role_101..role_501 or Tamo, Lunet,"
                             " Tovik, Quib, Rivel",
         [](AppOptions& o, const std::string& v) { o.role = v; return !v.empty(); }},
        {"--role-level", "K", "the level of the --role, 1 to 20 (default 1)",
         [](AppOptions& o, const std::string& v) {
             int k = 0;
             if (!engine::whole_number(v, k) || k < 1 || k > 20) return false;
             o.role_level = k;
             return true;
         }},
        {"--items", "LIST", "bring pre-game items into the --map or --level run: a comma-separated subset of move, bomb,"
                              " lightning",
         [](AppOptions& o, const std::string& v) {
             // Emptied first, so a repeated --items replaces the earlier list instead of adding to
             // it.
             o.items.clear();
             std::size_t from = 0;
             // The <= lets the loop look once more when from equals the size. That is how "move,"
             // is refused: after "move" from is 5, the size is 5, and the empty item there matches
             // no name. An empty list fails the same way.
             while (from <= v.size()) {
                 // Without a further comma find() gives npos, which min() turns into the end of
                 // the text. For "move,bomb" comma is 4, then 9; from becomes 10 and the loop
                 // ends.
                 const std::size_t comma = std::min(v.find(',', from), v.size());
                 const std::string item = v.substr(from, comma - from);
                 if (item != "move" && item != "bomb" && item != "lightning") return false;
                 o.items.push_back(item);
                 from = comma + 1;
             }
             return true;
         }},
        {"--dump-board", nullptr, "print the board as JSON when the run ends",
         [](AppOptions& o, const std::string&) { o.dump_board = true; return true; }},
        {"--verbose", nullptr, "log routine progress too, not only warnings and errors",
         [](AppOptions& o, const std::string&) { o.verbose = true; return true; }},
        {"--player", "ID", "play the profile of account ID (default: the device's tourist account, else local_player)",
         [](AppOptions& o, const std::string& v) {
             o.player_id = v;
             return AppGlobals::is_file_safe_id(v);
         }},
        {"--server", "URL", "the game server's endpoint (http://host:port/interface.php); default: one started inside"
                            " the game (level runs: offline)",
         [](AppOptions& o, const std::string& v) {
             o.server = v;
             // rfind() from position 0 can match only at the very start, so this is a prefix test.
             // The scheme must be in lower case.
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--login", "APP", "developer sessions: the start scene signs in through the chat app (marlo) or the messenger"
                           " (yoki) by itself, as native_settings.json's \"orka\" section answers",
         [](AppOptions& o, const std::string& v) {
             // The 0 for an unknown name doubles as the refusal, so every accepted app needs a
             // number other than 0.
             o.login_platform = AppOptions::login_platform_of(v);
             return o.login_platform != 0;
         }},
        {"--offline", nullptr, "no game server: every server call fails as without a network",
         [](AppOptions& o, const std::string&) { o.offline = true; return true; }},
        {"--updates", "DIR", "the update folder the game's own server serves",
         [](AppOptions& o, const std::string& v) { o.updates = v; return !v.empty(); }},
        {"--profile", nullptr, "print the player's profile as JSON and exit",
         [](AppOptions& o, const std::string&) { o.profile = true; return true; }},
        {"--now", "SECONDS", "start the wall clock at SECONDS since the epoch (repeatable runs)",
         [](AppOptions& o, const std::string& v) {
             int64_t t = 0;
             // Both ends are allowed: 0 and kLatestNow itself pass.
             if (!engine::whole_number(v, t) || t < 0 || t > AppOptions::kLatestNow) return false;
             o.now = t;
             return true;
         }},
        {"--dump-scene", nullptr, "print the level (round, moves, score, goals, verdict) as JSON when the run ends",
         [](AppOptions& o, const std::string&) { o.dump_scene = true; return true; }},
        {"--dump-ui", nullptr, "print the running scene, its layer stack and its touchable widgets as JSON when the run ends",
         [](AppOptions& o, const std::string&) { o.dump_ui = true; return true; }},
        {"--touches", "FILE",
         "play the timed input of FILE (\"<seconds> <down|move|up|cancel> <x> <y>\", \"<seconds> tap NAME\", "
         "\"<seconds> key back\", ... a line)",
         [](AppOptions& o, const std::string& v) { o.touches = v; return !v.empty(); }},
        {"--record-touches", "FILE", "write the session's touches, taps, keys and text to FILE in the --touches form",
         [](AppOptions& o, const std::string& v) { o.record_touches = v; return !v.empty(); }},
        {"--ui-demo", "NAME", "open a dialog over the title card: popup, popup2, bubble, toast, setting, a screen of the shop, of the rewards or of friends and mail (README); test: the developer scene (TEST_MODE 1)",
         [](AppOptions& o, const std::string& v) { o.ui_demo = v; return UiDemo::known(v); }},
        {"--help", nullptr, "show this help", [](AppOptions& o, const std::string&) { o.help = true; return true; }},
    };
    return table;
}
}  // namespace

int AppOptions::login_platform_of(const std::string& app) {
    if (app == "marlo") return 1;
    if (app == "yoki") return 2;
    return 0;
}

// Expects the arguments without the program's name, since reading begins at index 0. It stops at
// the first error with the options before it already applied. When an option is repeated, the
// later value overwrites the earlier one.
AppOptions::Result AppOptions::parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inline_value = false;
        // Splits "--level=5" into "--level" and "5". Only the first '=' counts, so a URL keeps any
        // later ones, and a word without the leading dashes is not split at all.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inline_value = true;
        }
        const Option* opt = nullptr;
        // Names must match in full; a shortened one such as "--head" is unknown.
        for (const Option& o : options())
            if (name == o.name) opt = &o;
        if (!opt) return {false, "unknown option: " + args[i]};
        // The following word is taken as the value even when it begins with a dash, so a negative
        // number can follow --level.
        if (opt->value && !inline_value) {
            if (i + 1 >= args.size()) return {false, name + " needs a value " + opt->value};
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = args[++i];
        } else if (!opt->value && inline_value) {
            return {false, name + " takes no value"};
        }
        if (!opt->apply(*this, value)) return {false, "bad value for " + name + ": \"" + value + "\""};
        // Recorded without its value and only after the row accepted it. check_together() needs
        // this to tell a typed "--role-level 1" from the default 1.
        given_.insert(name);
    }
    return {};
}

// With --help the combination check is skipped, so "--help --role Quib" still shows the help. A
// word that parse() refuses is an error even beside --help.
AppOptions::Result AppOptions::parse_command_line(const std::vector<std::string>& args) {
    const Result parsed = parse(args);
    return parsed.ok && !help ? check_together() : parsed;
}

// Reports the first conflict it meets. The role and item checks go by given_, so fields set
// directly rather than through parse() do not trigger them.
AppOptions::Result AppOptions::check_together() const {
    auto given = [this](const char* name) { return given_.count(name) > 0; };
    for (const char* name : {"--role", "--role-level", "--items"})
        if (given(name) && !plays_level()) return {false, std::string(name) + " plays only in a --map or --level run"};
    // The --role row refuses an empty name, so an empty role here means that --role was not given.
    if (given("--role-level") && role.empty()) return {false, "--role-level needs the --role it is the level of"};
    if (!ui_demo.empty() && (plays_level() || profile))
        return {false, "--ui-demo opens over the title card, not with --map, --level or --profile"};
    if (profile && plays_level()) return {false, "--profile prints the profile and exits: it plays no --map or --level"};
    // embeds_server() already covers all four reasons in the message. A --ui-demo run does start
    // the server, so --updates is accepted there.
    if (!updates.empty() && !embeds_server())
        return {false, "--updates is served by the game's own server, which --server, --offline, --profile or a level "
                       "run does not start"};
    return {};
}

// A given --frames wins, with a window or without. Otherwise "--headless" alone gives 1,
// "--headless --ui-demo popup" gives UiDemo::kSettleFrames, and a run with a window gets no limit.
std::optional<long> AppOptions::frame_limit() const {
    if (frames) return frames;
    if (windowless()) return ui_demo.empty() ? 1 : UiDemo::kSettleFrames;
    return std::nullopt;
}

std::string AppOptions::usage() {
    std::string text = "usage: game_app [options]\n";
    for (const Option& o : options()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Help texts start at column 22: "  --root DIR" has 12 characters and gets 10 spaces.
        // Longer entries get a single space, as "  --record-touches FILE" with 23. The size is
        // compared before subtracting because the unsigned difference would wrap round to a huge
        // count.
        text += left + std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') + o.help + "\n";
    }
    return text;
}

std::string AppOptions::default_root(const std::string& executable, const std::string& cwd) {
    std::error_code ec;
    // With ec passed, a folder that is missing or cannot be read counts as not there instead of
    // throwing.
    auto holds = [&](const fs::path& dir, const char* sub) { return fs::is_directory(dir / sub, ec); };
    if (holds(cwd, "src") && holds(cwd, "res")) return cwd;
    fs::path exe = fs::absolute(executable, ec);
    // Climbs from the program's folder: for /pkg/build/game_app it tries /pkg/build, then /pkg.
    // Only src/ is asked for here; GameApp::set_up() checks the result for both folders.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (holds(dir, "src")) return dir.string();
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (dir == dir.root_path()) break;
    }
    return cwd;
}
