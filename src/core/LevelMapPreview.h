#pragma once
#include <cstdint>
#include <map>
#include <string>

// What the level maps show of a level before it is played (whether it has a boss), read from
// the level's map file once and kept per file: the entry holds the file's size and time, so a
// map that a hot update installed (another file, or the same file written again) is read anew.
// A map that cannot be read counts as a level without a boss, and the reason is logged once.
//
//   bool boss = LevelMapPreview::instance().has_boss(107);
class LevelMapPreview {
public:
    static LevelMapPreview& instance();

    bool has_boss(int level);
    // Drops every entry (the next look reads each map again).
    void clear() { entries_.clear(); }
    // Map files read since the process started, for the benchmark.
    long reads() const { return reads_; }

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::int64_t time = 0;
        bool boss = false;
    };
    std::map<std::string, Entry> entries_;
    long reads_ = 0;
};
