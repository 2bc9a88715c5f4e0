#pragma once
#include <string>

// What the process does before its first scene: the two lookup orders (the writable directory
// before the package, so files a hot update installed shadow the packaged ones) and the clean-up
// of an older install's update files on the first start of this one.
class ProcessStart {
public:
    // The key-value flag that stays true until the first start of this install has cleaned up.
    static constexpr const char* kFirstRunKey = "first_in_1.1.0";

    // Assets: writable "res/images/", writable "res/", then the packaged "src/", "res/",
    // "res/images/". Program files: writable "res/", "src/", the writable directory itself, then
    // the packaged "src/". Call after the package root and the writable directory are set.
    static void set_search_paths();
    // On the first start of this install, removes the writable "src", "res", "current_version"
    // and "version_manifest" (a missing one is skipped). The flag is stored false only when
    // every removal succeeded, so a start after a failed one tries again; true when the clean-up
    // is done (now or before).
    static bool clean_first_run();
};
