/*
 * Funnels log lines into one emitter, which writes to stderr and to an optional sink. The detail
 * flag limits only the console copy; the sink gets both kinds of line. The sink and the switches
 * live in function statics that the setters change.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool& console() {
    static bool on = true;
    return on;
}
bool& verbose() {
    static bool on = false;
    return on;
}

void emit(const std::string& text, bool detail) {
    // The worker's file writes log their failures too.
    static std::mutex lines;
    // Held while the sink runs and not recursive, so a sink must not log.
    std::lock_guard<std::mutex> lock(lines);
    if (console() && (!detail || verbose())) std::fprintf(stderr, "%s: %s\n", kLogTag, text.c_str());
    if (sink()) sink()(text);
}

std::string format(const char* fmt, va_list ap) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and leaves the original for the real
    // write.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // The count omits the terminator: "abc" measures 3 and needs 4 bytes. A failed measure leaves
    // one zero byte.
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    return buf.data();
}
}  // namespace

void log(const std::string& text) { emit(text, false); }

void logf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = format(fmt, ap);
    va_end(ap);
    emit(text, false);
}

void log_detail(const std::string& text) { emit(text, true); }

void logf_detail(const char* fmt, ...) {
    // A routine line that nobody reads is not even formatted: pools log one per object they make.
    if (!sink() && !(console() && verbose())) return;
    va_list ap;
    va_start(ap, fmt);
    std::string text = format(fmt, ap);
    va_end(ap);
    emit(text, true);
}

LogSink set_log_sink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void set_log_console(bool on) { console() = on; }

void set_log_verbose(bool on) { verbose() = on; }

}  // namespace engine
