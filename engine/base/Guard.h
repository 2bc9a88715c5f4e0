#pragma once
#include <exception>
#include <functional>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// Told of every error that guarded() catches, after it is logged (a level that is still being
// prepared stops at the first one rather than waiting for a start that cannot come).
using ErrorObserver = std::function<void(const std::string& where, const std::string& what)>;

inline ErrorObserver& error_observer() {
    static ErrorObserver observer;
    return observer;
}

// Replaces the observer; returns the previous one.
inline ErrorObserver set_error_observer(ErrorObserver observer) {
    ErrorObserver old = std::move(error_observer());
    error_observer() = std::move(observer);
    return old;
}

// Logs an error that guarded() caught and tells the observer. Out of line: the loop's callbacks
// run every frame and an error is rare, so the happy path carries none of this.
[[gnu::cold, gnu::noinline]] inline void report_guarded(const char* where, const std::string& what) {
    log(std::string("error in ") + where + ": " + what);
    if (error_observer()) error_observer()(where, what);
}

// Runs one callback of the frame loop (a scheduler entry, a touch, an event, a completion).
// An exception aborts that callback only: it is logged and the loop goes on.
template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        report_guarded(where, e.what());
    } catch (...) {
        report_guarded(where, "unknown exception");
    }
}

}  // namespace engine
