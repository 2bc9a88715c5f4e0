#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Files and the two lookup orders. Program files (data modules) are searched in the program
// paths, assets in the asset paths; both start with the writable directory's "src/" and "res/"
// so that a hot update shadows the packaged files.
class FileUtils {
public:
    static FileUtils& instance();

    // Package root: the folder that holds the packaged "src/" and "res/".
    void set_package_root(const std::string& root);
    const std::string& package_root() const { return root_; }
    // Writable directory, always ending with '/'; created 0700 when missing. False (with why)
    // when it cannot be made or is not this user's folder.
    bool set_writable_dir(const std::string& dir, std::string* why = nullptr);
    const std::string& writable_dir() const { return writable_; }
    // "$XDG_DATA_HOME/<app_folder>/" (default "~/.local/share/<app_folder>/"; a relative variable
    // counts as unset). Until the program sets its own, the writable directory is this for the
    // folder "app".
    static std::string default_writable_dir(const std::string& app_folder);

    void set_program_paths(std::vector<std::string> paths);
    void set_asset_paths(std::vector<std::string> paths);
    const std::vector<std::string>& program_paths() const { return program_paths_; }
    const std::vector<std::string>& asset_paths() const { return asset_paths_; }
    // The default orders: writable "src/" and "res/" first, then the packaged folders.
    void use_default_paths();

    // First existing file of that relative name along the order; empty when none. A place found
    // missing is not asked again until the orders change, the game writes a file, or
    // forget_missing() is called.
    std::string full_path_for_program(const std::string& relative) const;
    std::string full_path_for_asset(const std::string& relative) const;
    // Files arrived by other means than the game's own writes (a hot update's moves, a download):
    // lookups ask the disk again.
    static void forget_missing();

    static bool is_file(const std::string& path);
    static bool is_directory(const std::string& path);
    static std::optional<std::string> read_file(const std::string& path);
    // Whether a file's text is a whole generation of its kind (it parses to the end).
    using WholeCheck = std::function<bool(const std::string& text)>;
    // A temporary file of its own in the same folder ("<path>.tmp.<pid>.<n>", created exclusively,
    // never through a link), flushed and synced, renamed over the old one. The old one becomes
    // "<path>.bak" only when it is whole (by `whole`; without it, when it is not empty), so a
    // damaged main file never replaces a good backup. Returns false (and logs) when anything fails.
    static bool write_file_atomic(const std::string& path, const std::string& data, const WholeCheck& whole = {});
    // Files whose last write failed (a later good write takes a file off), in the order of failing.
    static std::vector<std::string> failed_writes();
    struct Copy {
        std::string text;
        std::string from;  // the file it was read from
    };
    // The newest whole copy of a file: the main file, else the newest temporary write that ended
    // whole before its rename, else the backup; nullopt when none is whole.
    static std::optional<Copy> read_whole(const std::string& path, const WholeCheck& whole);
    static bool create_directories(const std::string& path);
    // Makes the data folder: created 0700 when missing, and refused (false, with why) when it is
    // not a folder or another user owns it.
    static bool prepare_private_directory(const std::string& path, std::string& why);
    static bool remove_file(const std::string& path);
    static bool remove_directory(const std::string& path);

private:
    FileUtils();
    static bool write_atomic(const std::string& path, const std::string& data, const WholeCheck& whole);
    std::string search(const std::vector<std::string>& order, const std::string& relative) const;
    std::string root_;
    std::string writable_;
    std::vector<std::string> program_paths_;
    std::vector<std::string> asset_paths_;
};

// Result of loading a data module: the value, or an error that names the module and the cause.
struct ModuleLoad {
    std::optional<Value> value;
    std::string path;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// "GameEx.Resources.Levels.x" is the JSON file "GameEx/Resources/Levels/x.json" along the
// program lookup order.
std::string module_relative_path(const std::string& module);
ModuleLoad load_data_module(const std::string& module);
// A JSON data file at a path of its own, outside the lookup order.
ModuleLoad load_data_file(const std::string& path);

}  // namespace engine
