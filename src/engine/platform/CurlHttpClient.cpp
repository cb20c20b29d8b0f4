/*
 * Performs HTTP requests in the background and hands each outcome back on the thread that calls
 * poll. send starts a Transfer and returns a Connection that owns it, while the client keeps only
 * a weak pointer. The worker drives libcurl, stores its result and then sets an atomic flag, which
 * poll checks before it calls the handler. Letting go of the Connection before that stops and
 * joins the worker, and the handler is not called.
 */
#include "engine/platform/CurlHttpClient.h"

#include "engine/core/Error.h"
#include "engine/platform/CurlLibrary.h"

#include <atomic>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

namespace plinkaroo {
namespace {

/// Null where the library cannot be had: then every request fails, as it does without a network, and the
/// standard error says why, once.
const CurlLibrary* curl()
{
    // Several workers may get here at once: one loads the library while the others wait, and a
    // failed attempt is not repeated.
    static const std::optional<CurlLibrary> loaded = []() -> std::optional<CurlLibrary> {
        try {
            return CurlLibrary::open("libcurl.so.4");
        } catch (const Error& error) {
            std::clog << "no HTTP requests: " << error.what() << '\n';
            return std::nullopt;
        }
    }();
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
              // The result comes before the flag, so a thread that reads mDone as true also sees
              // the final mSucceeded and mResponse.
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
        const CurlLibrary* library = curl();
        if (library == nullptr)
            return false;

        // libcurl keeps this list without copying it, so it is declared before the handles and
        // freed after them. release comes before reset because appending returns the head of the
        // same list, which reset would otherwise free.
        Headers headers(nullptr, library->slistFreeAll);
        for (const std::string& header : mRequest.headers)
            headers.reset(library->slistAppend(headers.release(), header.c_str()));

        const Multi multi(library->multiInit(), library->multiCleanup);
        const Easy easy(library->easyInit(), library->easyCleanup);
        if (!multi || !easy)
            return false;
        configure(*library, easy.get(), headers.get());
        library->multiAddHandle(multi.get(), easy.get());

        // Stays 0, and so counts as failure, unless the transfer ends well. A 204 gives 2 and
        // succeeds; a 301 gives 3 and fails, as redirects are not followed.
        long status = 0;
        if (runToEnd(*library, multi.get(), stop))
            library->easyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2;
    }

    void configure(const CurlLibrary& library, CURL* easy, curl_slist* headers)
    {
        // The function is variadic and converts nothing, so numeric options must be passed as
        // long.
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
        // Clearing the folder of authorities leaves the given file as the only source of trust.
        if (!mAuthorityFile.empty()) {
            set(easy, CURLOPT_CAINFO, mAuthorityFile.c_str());
            set(easy, CURLOPT_CAPATH, nullptr);
        }
    }

    static bool runToEnd(const CurlLibrary& library, CURLM* multi, const std::stop_token& stop)
    {
        constexpr int LONGEST_WAIT_MS = 1000;
        // Cuts a wait in multiPoll short when a stop is requested. It is destroyed on return,
        // before the caller cleans up the multi handle that it uses.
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
        // With a limit of 10 and 8 bytes held, 2 more are taken, but 3 make the whole transfer
        // fail.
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
    // Last, so that the thread starts once the other fields exist, and is stopped and joined
    // before they are destroyed.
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
        // Keeps the transfer alive through its handler, even if that drops the Connection.
        const std::shared_ptr<Transfer> transfer = mTransfers[i].lock();
        if (transfer && transfer->isDone()) {
            // Emptied before the call so that no later poll delivers it again; the sweep below
            // then removes it.
            mTransfers[i].reset();
            transfer->deliver();
        }
    }
    std::erase_if(mTransfers, [](const auto& transfer) { return transfer.expired(); });
}

} // namespace plinkaroo
