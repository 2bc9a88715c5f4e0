#pragma once
#include <functional>
#include <string>

#include "engine/platform/FileUtils.h"

namespace engine {

// Saves of whole files, written atomically either at once or on the worker, so a save repeated
// every second freezes no frame. Whatever the mix, the newest save of a file is the one left on
// disk: a later save that the worker reaches after a newer one is dropped, and later saves given
// faster than the disk takes them go out as one write. A failed save, at once or later, is logged,
// named by FileUtils::failed_writes, and written again by the next save of the file or by flush().
//
//     SaveQueue::save_later(path, text, whole);   // returns at once
//     SaveQueue::flush();                         // at exit: everything is on disk
class SaveQueue {
public:
    // Writes now, on the caller's thread; false (logged) when the write failed.
    static bool save_now(const std::string& path, const std::string& text, const FileUtils::WholeCheck& whole = {});
    // The worker writes text, or a newer text of the same file given before it gets there. done
    // (may be empty) runs on the main thread with whether that write succeeded; of saves that go
    // out as one write, only the last one's done runs.
    static void save_later(const std::string& path, std::string text, FileUtils::WholeCheck whole = {},
                           std::function<void(bool)> done = {});
    // Returns once no later save of path is queued or being written.
    static void wait(const std::string& path);
    // Waits for every later save, then writes again each file whose last save failed and was not
    // replaced since; false when one still fails.
    static bool flush();

private:
    struct File;
    struct Files;
    static Files& files();
    static File& file(const std::string& path);
};

}  // namespace engine
