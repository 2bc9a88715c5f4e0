/*
 * Loads the library at most once, whichever of open_ahead() and open() comes first, because both
 * go through started_. The result reaches callers through the shared future opened_, and why_ is
 * written before that is ready, so open() reads it without a lock.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::~SharedLibrary() {
    if (opened_.valid()) opened_.wait();
}

void SharedLibrary::open_ahead() {
    std::call_once(started_, [this] { opened_ = std::async(std::launch::async, [this] { return load(); }).share(); });
}

bool SharedLibrary::open(std::string& error) {
    std::call_once(started_, [this] {
        std::promise<bool> done;
        done.set_value(load());
        opened_ = done.get_future().share();
    });
    const bool ok = opened_.get();
    if (!ok) error = why_;
    return ok;
}

bool SharedLibrary::load() {
    void* handle = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        why_ = why ? why : std::string("cannot open ") + soname_;
        return false;
    }
    // Slots before a missing name stay filled, so only a true result makes them usable.
    for (const auto& [name, slot] : symbols_) {
        *slot = dlsym(handle, name);
        if (!*slot) {
            why_ = std::string(soname_) + " has no " + name;
            return false;
        }
    }
    return true;
}

}  // namespace engine
