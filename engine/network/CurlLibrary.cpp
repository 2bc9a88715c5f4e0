#include "engine/network/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {
constexpr const char* kSoname = "libcurl.so.4";

template <class F>
bool bind(void* handle, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out) missing = name;
    return out != nullptr;
}
}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    // Never closed: its threads and handles may live until the process ends.
    static CurlLibrary library;
    static std::string why;
    static const CurlLibrary* opened = [] () -> const CurlLibrary* {
        void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            why = dlerror();
            return nullptr;
        }
        std::string missing;
        CurlLibrary& l = library;
        decltype(&curl_global_init) global_init = nullptr;
        const bool all = bind(h, "curl_global_init", global_init, missing) && bind(h, "curl_easy_init", l.easy_init, missing) &&
                         bind(h, "curl_easy_cleanup", l.easy_cleanup, missing) &&
                         bind(h, "curl_easy_setopt", l.easy_setopt, missing) &&
                         bind(h, "curl_easy_getinfo", l.easy_getinfo, missing) &&
                         bind(h, "curl_easy_strerror", l.easy_strerror, missing) &&
                         bind(h, "curl_slist_append", l.slist_append, missing) &&
                         bind(h, "curl_slist_free_all", l.slist_free_all, missing) &&
                         bind(h, "curl_multi_init", l.multi_init, missing) &&
                         bind(h, "curl_multi_cleanup", l.multi_cleanup, missing) &&
                         bind(h, "curl_multi_add_handle", l.multi_add_handle, missing) &&
                         bind(h, "curl_multi_remove_handle", l.multi_remove_handle, missing) &&
                         bind(h, "curl_multi_perform", l.multi_perform, missing) &&
                         bind(h, "curl_multi_info_read", l.multi_info_read, missing) &&
                         bind(h, "curl_multi_poll", l.multi_poll, missing);
        if (!all) {
            why = std::string(kSoname) + " has no " + missing;
            return nullptr;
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
