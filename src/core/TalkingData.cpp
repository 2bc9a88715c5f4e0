#include "core/TalkingData.h"

#include "core/NativeSettings.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"

using engine::Value;

TalkingData* TalkingData::bridge() {
    static TalkingData instance;
    return NativeSettings::flag(NativeSettings::section("talkingdata"), "enabled", true) ? &instance : nullptr;
}

std::string TalkingData::file_path() const { return engine::FileUtils::instance().writable_dir() + kFileName; }

std::string& TalkingData::text() {
    const std::string dir = engine::FileUtils::instance().writable_dir();
    if (dir != text_dir_) {
        text_dir_ = dir;
        engine::SaveQueue::wait(file_path());  // a report still queued for this folder lands first
        // Any copy is usable: only its whole lines are kept below.
        auto copy = engine::FileUtils::read_whole(file_path(), [](const std::string&) { return true; });
        text_ = copy ? copy->text : "";
        // Whole lines only: a last line without its end is not a report.
        const std::size_t end = text_.rfind('\n');
        text_.erase(end == std::string::npos ? 0 : end + 1);
    }
    return text_;
}

void TalkingData::report(const std::string& call, const Value& args) {
    Value line = Value::record({{"time", engine::Clock::instance().now()}, {"call", call}, {"args", args}});
    std::string& t = text();
    t += engine::to_json(line) + "\n";
    Value max = NativeSettings::section("talkingdata").get("max_bytes");
    const double limit = max.is_number() && max.to_number() > 0 ? max.to_number() : kDefaultMaxBytes;
    if (static_cast<double>(t.size()) > limit) {
        std::size_t lines = 0;
        for (char c : t) lines += c == '\n';
        std::size_t cut = 0;
        for (std::size_t dropped = 0; dropped < lines / 2; ++dropped) cut = t.find('\n', cut) + 1;
        t.erase(0, cut);
    }
    // On the worker: a report comes in a level's frame, and the whole file is rewritten and synced
    // each time. Through the save queue, so reports a full disk refused go out again at exit.
    engine::SaveQueue::save_later(file_path(), t, {}, [](bool ok) {
        if (!ok) engine::log("analytics file could not be written");
    });
}
