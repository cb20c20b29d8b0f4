#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

#include <dlfcn.h>

namespace plinkaroo {
namespace {

/// What a transfer calls of the HTTP library. Most runs make no request at all, so the library, and the
/// dozens that it needs in turn, are loaded by the first transfer and not at every start.
struct Curl {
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

template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<Curl> loadCurl()
{
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    Curl curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    if (library == nullptr || !find(library, "curl_global_init", globalInit) ||
        !find(library, "curl_slist_append", curl.slistAppend) ||
        !find(library, "curl_slist_free_all", curl.slistFreeAll) ||
        !find(library, "curl_multi_init", curl.multiInit) ||
        !find(library, "curl_multi_cleanup", curl.multiCleanup) ||
        !find(library, "curl_multi_add_handle", curl.multiAddHandle) ||
        !find(library, "curl_multi_perform", curl.multiPerform) ||
        !find(library, "curl_multi_info_read", curl.multiInfoRead) ||
        !find(library, "curl_multi_poll", curl.multiPoll) ||
        !find(library, "curl_multi_wakeup", curl.multiWakeup) ||
        !find(library, "curl_easy_init", curl.easyInit) ||
        !find(library, "curl_easy_cleanup", curl.easyCleanup) ||
        !find(library, "curl_easy_setopt", curl.easySetopt) ||
        !find(library, "curl_easy_getinfo", curl.easyGetinfo))
        return std::nullopt;
    globalInit(CURL_GLOBAL_DEFAULT);
    return curl;
}

/// Null where the library cannot be had: then every request fails, as it does without a network.
const Curl* curl()
{
    static const std::optional<Curl> loaded = loadCurl();
    return loaded ? &*loaded : nullptr;
}

} // namespace

class CurlHttpClient::Transfer {
public:
    Transfer(HttpRequest request, Handler handler, std::string authorityFile, HttpPatience patience)
        : mRequest(std::move(request)),
          mHandler(std::move(handler)),
          mAuthorityFile(std::move(authorityFile)),
          mPatience(patience),
          mThread([this](const std::stop_token& stop) {
              mSucceeded = perform(stop);
              mDone = true;
          })
    {}

    bool isDone() const { return mDone; }
    void deliver() { mHandler(mSucceeded ? std::optional(mResponse) : std::nullopt); }

private:
    using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
    using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
    using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

    bool perform(const std::stop_token& stop)
    {
        const Curl* library = curl();
        if (library == nullptr)
            return false;

        Headers headers(nullptr, library->slistFreeAll);
        for (const std::string& header : mRequest.headers)
            headers.reset(library->slistAppend(headers.release(), header.c_str()));

        const Multi multi(library->multiInit(), library->multiCleanup);
        const Easy easy(library->easyInit(), library->easyCleanup);
        if (!multi || !easy)
            return false;
        configure(*library, easy.get(), headers.get());
        library->multiAddHandle(multi.get(), easy.get());

        long status = 0;
        if (runToEnd(*library, multi.get(), stop))
            library->easyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2;
    }

    void configure(const Curl& library, CURL* easy, curl_slist* headers)
    {
        const auto set = library.easySetopt;
        set(easy, CURLOPT_URL, mRequest.url.c_str());
        // Some requests carry a key.
        set(easy, CURLOPT_PROTOCOLS_STR, "https");
        // One server that trickles must not hold a request for the rest of the run.
        set(easy, CURLOPT_CONNECTTIMEOUT, mPatience.connectSeconds);
        set(easy, CURLOPT_LOW_SPEED_TIME, mPatience.stallSeconds);
        set(easy, CURLOPT_LOW_SPEED_LIMIT, mPatience.lowSpeed);
        set(easy, CURLOPT_HTTPHEADER, headers);
        set(easy, CURLOPT_WRITEFUNCTION, receive);
        set(easy, CURLOPT_WRITEDATA, this);
        set(easy, CURLOPT_NOSIGNAL, 1L);
        // Abandoning a request must not wait for a name lookup.
        set(easy, CURLOPT_QUICK_EXIT, 1L);
        if (mRequest.body) {
            set(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(mRequest.body->size()));
            set(easy, CURLOPT_POSTFIELDS, mRequest.body->c_str());
        }
        if (!mAuthorityFile.empty()) {
            set(easy, CURLOPT_CAINFO, mAuthorityFile.c_str());
            set(easy, CURLOPT_CAPATH, nullptr);
        }
    }

    static bool runToEnd(const Curl& library, CURLM* multi, const std::stop_token& stop)
    {
        constexpr int LONGEST_WAIT_MS = 1000;
        const std::stop_callback wakeUp(stop, [&library, multi] { library.multiWakeup(multi); });

        int count = 0;
        while (!stop.stop_requested() && library.multiPerform(multi, &count) == CURLM_OK) {
            if (const CURLMsg* ended = library.multiInfoRead(multi, &count))
                return ended->data.result == CURLE_OK;
            library.multiPoll(multi, nullptr, 0, LONGEST_WAIT_MS, nullptr);
        }
        return false;
    }

    static size_t receive(char* bytes, size_t /*one*/, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.mResponse.size() + count > transfer.mRequest.maxResponseSize)
            return CURL_WRITEFUNC_ERROR;
        transfer.mResponse.append(bytes, count);
        return count;
    }

    const HttpRequest mRequest;
    const Handler mHandler;
    const std::string mAuthorityFile;
    const HttpPatience mPatience;

    // The thread's alone until mDone is set.
    std::string mResponse;
    bool mSucceeded = false;

    std::atomic<bool> mDone = false;
    std::jthread mThread;
};

Connection CurlHttpClient::send(HttpRequest request, Handler handler)
{
    auto transfer =
        std::make_shared<Transfer>(std::move(request), std::move(handler), mAuthorityFile, mPatience);
    mTransfers.push_back(transfer);
    return transfer;
}

void CurlHttpClient::poll()
{
    for (size_t i = 0; i < mTransfers.size(); ++i) { // NOLINT(modernize-loop-convert): a handler may send
        const std::shared_ptr<Transfer> transfer = mTransfers[i].lock();
        if (transfer && transfer->isDone()) {
            mTransfers[i].reset();
            transfer->deliver();
        }
    }
    std::erase_if(mTransfers, [](const auto& transfer) { return transfer.expired(); });
}

} // namespace plinkaroo
