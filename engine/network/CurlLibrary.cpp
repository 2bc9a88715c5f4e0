#include "engine/network/CurlLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

namespace {
constexpr const char* kSoname = "libcurl.so.4";
}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    // Never closed: its threads and handles may live until the process ends.
    static CurlLibrary library;
    static std::string why;
    static const CurlLibrary* opened = []() -> const CurlLibrary* {
        void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            why = dlerror();
            return nullptr;
        }
        CurlLibrary& l = library;
        decltype(&curl_global_init) global_init = nullptr;
        // The form POSIX gives for storing what dlsym finds in a function pointer.
        const std::pair<const char*, void**> symbols[] = {
            {"curl_global_init", reinterpret_cast<void**>(&global_init)},
            {"curl_easy_init", reinterpret_cast<void**>(&l.easy_init)},
            {"curl_easy_cleanup", reinterpret_cast<void**>(&l.easy_cleanup)},
            {"curl_easy_setopt", reinterpret_cast<void**>(&l.easy_setopt)},
            {"curl_easy_getinfo", reinterpret_cast<void**>(&l.easy_getinfo)},
            {"curl_easy_strerror", reinterpret_cast<void**>(&l.easy_strerror)},
            {"curl_slist_append", reinterpret_cast<void**>(&l.slist_append)},
            {"curl_slist_free_all", reinterpret_cast<void**>(&l.slist_free_all)},
            {"curl_multi_init", reinterpret_cast<void**>(&l.multi_init)},
            {"curl_multi_cleanup", reinterpret_cast<void**>(&l.multi_cleanup)},
            {"curl_multi_add_handle", reinterpret_cast<void**>(&l.multi_add_handle)},
            {"curl_multi_remove_handle", reinterpret_cast<void**>(&l.multi_remove_handle)},
            {"curl_multi_perform", reinterpret_cast<void**>(&l.multi_perform)},
            {"curl_multi_info_read", reinterpret_cast<void**>(&l.multi_info_read)},
            {"curl_multi_poll", reinterpret_cast<void**>(&l.multi_poll)},
        };
        for (const auto& [name, slot] : symbols) {
            *slot = dlsym(h, name);
            if (!*slot) {
                why = std::string(kSoname) + " has no " + name;
                return nullptr;
            }
        }
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = std::string(kSoname) + " cannot start";
            return nullptr;
        }
        return &library;
    }();
    if (!opened) error = why;
    return opened;
}

}  // namespace engine
