#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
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
}  // namespace

void log(const std::string& text) {
    if (console()) std::fprintf(stderr, "%s: %s\n", kLogTag, text.c_str());
    if (sink()) sink()(text);
}

void logf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    va_end(ap);
    log(buf.data());
}

LogSink set_log_sink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void set_log_console(bool on) { console() = on; }

}  // namespace engine
