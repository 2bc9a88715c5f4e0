#include "engine/network/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {
CurlLibrary functions;
decltype(&curl_global_init) global_init = nullptr;

SharedLibrary& library() {
    CurlLibrary& f = functions;
    using S = SharedLibrary;
    static SharedLibrary curl("libcurl.so.4",
                              {
                                  S::symbol("curl_global_init", global_init),
                                  S::symbol("curl_easy_init", f.easy_init),
                                  S::symbol("curl_easy_cleanup", f.easy_cleanup),
                                  S::symbol("curl_easy_setopt", f.easy_setopt),
                                  S::symbol("curl_easy_getinfo", f.easy_getinfo),
                                  S::symbol("curl_easy_strerror", f.easy_strerror),
                                  S::symbol("curl_slist_append", f.slist_append),
                                  S::symbol("curl_slist_free_all", f.slist_free_all),
                                  S::symbol("curl_multi_init", f.multi_init),
                                  S::symbol("curl_multi_cleanup", f.multi_cleanup),
                                  S::symbol("curl_multi_add_handle", f.multi_add_handle),
                                  S::symbol("curl_multi_remove_handle", f.multi_remove_handle),
                                  S::symbol("curl_multi_perform", f.multi_perform),
                                  S::symbol("curl_multi_info_read", f.multi_info_read),
                                  S::symbol("curl_multi_poll", f.multi_poll),
                              });
    return curl;
}
}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    // Set up once, after the library is in; the answer stays for the rest of the run.
    static std::string why;
    static const CurlLibrary* opened = []() -> const CurlLibrary* {
        if (!library().open(why)) return nullptr;
        if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = "libcurl.so.4 cannot start";
            return nullptr;
        }
        return &functions;
    }();
    if (!opened) error = why;
    return opened;
}

}  // namespace engine
