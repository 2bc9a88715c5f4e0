#pragma once
#include <functional>
#include <string>

namespace engine {

// The one log: every line goes to the console with the tag, and to the sink when one is set
// (tests capture lines through it). There are no levels.
constexpr const char* kLogTag = "com.veltro";

void log(const std::string& text);
// printf-style convenience.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string&)>;
// Replaces the sink; returns the previous one.
LogSink set_log_sink(LogSink sink);
// Turns the console copy off or on (tests that expect errors keep their output readable).
void set_log_console(bool on);

}  // namespace engine
