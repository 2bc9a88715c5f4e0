/*
 * Locks a folder through an open descriptor, whose closing in the destructor releases the lock.
 */
#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DirectoryLock::acquire(const std::string& dir, std::string& why) {
    // A holder keeps its first lock; dir is not looked at again.
    if (fd_ >= 0) return true;
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The reason is read before close, which may change errno.
        why = errno == EWOULDBLOCK ? "is in use by another running game" : std::string("cannot be locked: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace engine
