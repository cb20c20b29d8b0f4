#pragma once

#include "engine/platform/HttpClient.h"

namespace plinkaroo {

/// A request that takes longer to connect, or moves fewer bytes in a second than lowSpeed for a whole
/// stall, has failed.
struct HttpPatience {
    long connectSeconds = 30;
    long stallSeconds = 30;
    long lowSpeed = 100;
};

/// HTTPS alone, through libcurl, with certificates checked. Each request runs on a thread of its
/// own, because even libcurl's non-blocking calls stall while they load certificates.
class CurlHttpClient final : public HttpClient {
public:
    /// Trusts the system's authorities, or only those in the given PEM file.
    explicit CurlHttpClient(std::string authorityFile = {}, HttpPatience patience = {})
        : mAuthorityFile(std::move(authorityFile)), mPatience(patience)
    {}

    Connection send(HttpRequest request, Handler handler) override;
    void poll() override;

private:
    class Transfer;

    std::string mAuthorityFile;
    HttpPatience mPatience;
    std::vector<std::weak_ptr<Transfer>> mTransfers;
};

} // namespace plinkaroo
