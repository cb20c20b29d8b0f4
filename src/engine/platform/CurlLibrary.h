#pragma once

#include <curl/curl.h>

namespace plinkaroo {

/// What a transfer calls of the HTTP library. Most runs make no request at all, so the library, and the
/// dozens that it needs in turn, are loaded by the first transfer and not at every start.
struct CurlLibrary {
    /// Opens the library of that file name for the rest of the run. Throws an Error that names the
    /// library or the first function that it lacks; then nothing of it stays loaded.
    static CurlLibrary open(const char* fileName);

    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
};

} // namespace plinkaroo
