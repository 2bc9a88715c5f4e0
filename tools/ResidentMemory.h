#pragma once
#include <unistd.h>

#include <fstream>

// The process's resident memory in KiB, from /proc/self/statm.
inline long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
