/*
 * Loads the HTTP library at run time and fills a table with the addresses of its functions. The
 * handle closes the library if a lookup throws, and is given up only once everything has been
 * found and the global setup has run.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/core/Error.h"

#include <memory>
#include <string>

#include <dlfcn.h>

namespace plinkaroo {
namespace {

struct Closing {
    void operator()(void* library) const { ::dlclose(library); }
};
using Library = std::unique_ptr<void, Closing>;

// The pointer's type comes from the variable passed in, and the cast checks nothing, so each name
// must be paired with the field declared for that same function.
template <typename Function>
void find(const Library& library, const char* fileName, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library.get(), name));
    if (function == nullptr)
        throw Error(std::string(fileName) + " has no " + name);
}

} // namespace

CurlLibrary CurlLibrary::open(const char* fileName)
{
    // Resolving every symbol now makes an unmet dependency fail here, not in the middle of a
    // request.
    Library library(::dlopen(fileName, RTLD_NOW | RTLD_LOCAL));
    if (!library)
        throw Error(std::string("cannot load ") + ::dlerror());
    const auto lookUp = [&](const char* name, auto& function) { find(library, fileName, name, function); };
    CurlLibrary curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    lookUp("curl_global_init", globalInit);
    lookUp("curl_slist_append", curl.slistAppend);
    lookUp("curl_slist_free_all", curl.slistFreeAll);
    lookUp("curl_multi_init", curl.multiInit);
    lookUp("curl_multi_cleanup", curl.multiCleanup);
    lookUp("curl_multi_add_handle", curl.multiAddHandle);
    lookUp("curl_multi_perform", curl.multiPerform);
    lookUp("curl_multi_info_read", curl.multiInfoRead);
    lookUp("curl_multi_poll", curl.multiPoll);
    lookUp("curl_multi_wakeup", curl.multiWakeup);
    lookUp("curl_easy_init", curl.easyInit);
    lookUp("curl_easy_cleanup", curl.easyCleanup);
    lookUp("curl_easy_setopt", curl.easySetopt);
    lookUp("curl_easy_getinfo", curl.easyGetinfo);
    // Runs after the last lookup, so a library that is about to be closed again is never
    // initialised, and before any handle is made.
    globalInit(CURL_GLOBAL_DEFAULT);
    // Its functions serve until the process ends.
    static_cast<void>(library.release());
    return curl;
}

} // namespace plinkaroo
