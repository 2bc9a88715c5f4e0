#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, opened at the first request instead of being linked: a run that never goes online
// (a level, an offline session) never loads it and the TLS, directory and name libraries behind
// it, whose loading and set-up would cost every start milliseconds and megabytes.
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;

    // Opened and set up once, on the first call; null, with error set, when it cannot be.
    static const CurlLibrary* open(std::string& error);
};

}  // namespace engine
