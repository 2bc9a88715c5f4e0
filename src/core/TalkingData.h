#pragma once
#include <string>

#include "engine/base/Value.h"

// The desktop stand-in of the native analytics object: every report becomes one JSON line
// {"time", "call", "args"} appended to "analytics.jsonl" in the writable directory, so a run can
// be inspected. The file is rewritten whole and atomically after each report, on the save queue's
// worker (SaveQueue::wait(file_path()) waits for it); past max_bytes its oldest half of lines is
// dropped. Section "talkingdata" of the native settings: "enabled"
// (default true; false: no analytics object at all) and "max_bytes" (default 1 MiB).
class TalkingData {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr double kDefaultMaxBytes = 1 << 20;

    // The analytics object, or null when the settings switch it off.
    static TalkingData* bridge();

    // One report: the native call's name and its arguments in order.
    void report(const std::string& call, const engine::Value& args);
    std::string file_path() const;

private:
    TalkingData() = default;
    // The file's text for this writable directory, read once.
    std::string& text();
    std::string text_dir_;
    std::string text_;
};
