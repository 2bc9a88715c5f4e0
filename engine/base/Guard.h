#pragma once
#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// Runs one callback of the frame loop (a scheduler entry, a touch, an event, a completion).
// An exception aborts that callback only: it is logged and the loop goes on.
template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log(std::string("error in ") + where + ": " + e.what());
    } catch (...) {
        log(std::string("error in ") + where + ": unknown exception");
    }
}

}  // namespace engine
