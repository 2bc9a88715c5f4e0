#pragma once
#include <string>

namespace engine {

// An exclusive lock on a folder, held while the object lives (for the data folder: the whole
// process's life, so one game at a time writes it, the files of anything embedded under it
// included). The lock is the kernel's, on the folder itself: it goes with the process, however
// the process ends.
//
//   DirectoryLock lock;
//   if (!lock.acquire(dir, why)) { ...another process holds it... }
class DirectoryLock {
public:
    DirectoryLock() = default;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

    // False, with why, when the folder cannot be opened or another holder has it; never waits.
    bool acquire(const std::string& dir, std::string& why);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
