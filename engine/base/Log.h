#pragma once
#include <functional>
#include <string>

namespace engine {

// The one log: every line goes to the sink when one is set (tests capture lines through it),
// and to the console with the tag. log() lines are warnings and errors and always reach the
// console; detail lines (pool refills, preloads, level ids) reach it only when verbose, so a
// normal run shows the line that matters.
constexpr const char* kLogTag = "com.veltro";

void log(const std::string& text);
// printf-style convenience.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_detail(const std::string& text);
void logf_detail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string&)>;
// Replaces the sink; returns the previous one.
LogSink set_log_sink(LogSink sink);
// Turns the console copy off or on (tests that expect errors keep their output readable).
void set_log_console(bool on);
// Detail lines on the console too (off by default).
void set_log_verbose(bool on);

}  // namespace engine
