#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace plinkaroo {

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
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

        Headers headers(nullptr, curl_slist_free_all);
        for (const std::string& header : mRequest.headers)
            headers.reset(curl_slist_append(headers.release(), header.c_str()));

        const Multi multi(curl_multi_init(), curl_multi_cleanup);
        const Easy easy(curl_easy_init(), curl_easy_cleanup);
        if (!multi || !easy)
            return false;
        configure(easy.get(), headers.get());
        curl_multi_add_handle(multi.get(), easy.get());

        long status = 0;
        if (runToEnd(multi.get(), stop))
            curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2;
    }

    void configure(CURL* easy, curl_slist* headers)
    {
        curl_easy_setopt(easy, CURLOPT_URL, mRequest.url.c_str());
        // Some requests carry a key.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        // One server that trickles must not hold a request for the rest of the run.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, mPatience.connectSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, mPatience.stallSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, mPatience.lowSpeed);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Abandoning a request must not wait for a name lookup.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        if (mRequest.body) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(mRequest.body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mRequest.body->c_str());
        }
        if (!mAuthorityFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, mAuthorityFile.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
    }

    static bool runToEnd(CURLM* multi, const std::stop_token& stop)
    {
        constexpr int LONGEST_WAIT_MS = 1000;
        const std::stop_callback wakeUp(stop, [multi] { curl_multi_wakeup(multi); });

        int count = 0;
        while (!stop.stop_requested() && curl_multi_perform(multi, &count) == CURLM_OK) {
            if (const CURLMsg* ended = curl_multi_info_read(multi, &count))
                return ended->data.result == CURLE_OK;
            curl_multi_poll(multi, nullptr, 0, LONGEST_WAIT_MS, nullptr);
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
