/*
 * Sets where assets and program files are looked up, and clears out old update files once per
 * install, with a stored flag to remember that it was done.
 */
#include "ProcessStart.h"

#include "core/UpdateInstall.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

void ProcessStart::set_search_paths() {
    auto& files = engine::FileUtils::instance();
    // Folder names are appended directly, so both roots must end with a separator.
    const std::string& w = files.writable_dir();
    const std::string& root = files.package_root();
    files.set_asset_paths({w + "res/images/", w + "res/", root + "src/", root + "res/", root + "res/images/"});
    files.set_program_paths({w + "res/", w + "src/", w, root + "src/"});
}

bool ProcessStart::clean_first_run() {
    auto& store = engine::KeyValueStore::instance();
    // An absent flag reads as true, so a fresh install cleans up.
    if (!store.get_bool(kFirstRunKey, true)) return true;
    const std::string& w = engine::FileUtils::instance().writable_dir();
    bool removed = true;
    for (const char* folder : {"src", "res"}) {
        const std::string path = w + folder;
        if (engine::FileUtils::is_directory(path) && !engine::FileUtils::remove_directory(path)) {
            engine::logf("first start: cannot remove %s", path.c_str());
            removed = false;
        }
    }
    for (const char* name : {UpdateInstall::kCurrentVersionFile, UpdateInstall::kManifestFile}) {
        const std::string path = w + name;
        if (engine::FileUtils::is_file(path) && !engine::FileUtils::remove_file(path)) {
            engine::logf("first start: cannot remove %s", path.c_str());
            removed = false;
        }
    }
    // After a failed removal the flag is not touched. A flag that cannot be stored also gives
    // false.
    return removed && store.set_bool(kFirstRunKey, false);
}
