#pragma once

#include "engine/platform/HttpClient.h"

namespace plinkaroo {

/// HTTP and HTTPS through libcurl, with certificates checked. Each request runs on a thread of its
/// own, because even libcurl's non-blocking calls stall while they load certificates.
class CurlHttpClient final : public HttpClient {
public:
    /// Trusts the system's authorities, or only those in the given PEM file.
    explicit CurlHttpClient(std::string authorityFile = {}) : mAuthorityFile(std::move(authorityFile)) {}

    Connection send(HttpRequest request, Handler handler) override;
    void poll() override;

private:
    class Transfer;

    std::string mAuthorityFile;
    std::vector<std::weak_ptr<Transfer>> mTransfers;
};

} // namespace plinkaroo
