#pragma once
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "engine/platform/FileUtils.h"

// The process's resident memory in KiB, from /proc/self/statm.
inline long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The soak tools' levels: the package at the source tree, the tools' own maps before the game's,
// writes into `data_dir`, every board and scene class bound, sound to nothing (nobody listens).
inline void use_tool_levels(const std::string& data_dir) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& files = engine::FileUtils::instance();
    files.set_package_root(SOURCE_ROOT);
    files.set_writable_dir(data_dir);
    files.set_program_paths({std::string(SOURCE_ROOT) + "/tools/maps/", std::string(SOURCE_ROOT) + "/src/"});
    BoardClasses::register_all();
    SceneClasses::register_all();
}
