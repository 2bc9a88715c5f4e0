#pragma once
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
    // Writable directory, always ending with '/'; created when missing.
    void set_writable_dir(const std::string& dir);
    const std::string& writable_dir() const { return writable_; }
    // "$XDG_DATA_HOME/<app_folder>/" (default "~/.local/share/<app_folder>/"). Until the program
    // sets its own, the writable directory is this for the folder "app".
    static std::string default_writable_dir(const std::string& app_folder);

    void set_program_paths(std::vector<std::string> paths) { program_paths_ = std::move(paths); }
    void set_asset_paths(std::vector<std::string> paths) { asset_paths_ = std::move(paths); }
    const std::vector<std::string>& program_paths() const { return program_paths_; }
    const std::vector<std::string>& asset_paths() const { return asset_paths_; }
    // The default orders: writable "src/" and "res/" first, then the packaged folders.
    void use_default_paths();

    // First existing file of that relative name along the order; empty when none.
    std::string full_path_for_program(const std::string& relative) const;
    std::string full_path_for_asset(const std::string& relative) const;

    static bool is_file(const std::string& path);
    static bool is_directory(const std::string& path);
    static std::optional<std::string> read_file(const std::string& path);
    // Temporary file in the same folder, flushed and synced, renamed over the old one; the old
    // one is kept as "<path>.bak". Returns false (and logs) when anything fails.
    static bool write_file_atomic(const std::string& path, const std::string& data);
    // The main file, or its backup when the main one is missing.
    static std::optional<std::string> read_file_or_backup(const std::string& path);
    static bool create_directories(const std::string& path);
    static bool remove_file(const std::string& path);
    static bool remove_directory(const std::string& path);

private:
    FileUtils();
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
