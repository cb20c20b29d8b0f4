#pragma once

#include "engine/core/Bytes.h"
#include "engine/platform/CurlHttpClient.h"
#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <thread>

namespace plinkaroo {

/// A self-signed certificate for 127.0.0.1.
struct Certificate {
    Certificate()
    {
        // Valid from a minute ago, which allows for small differences between clocks, until an
        // hour from now.
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
        X509_set_pubkey(x509.get(), key.get());
        X509_NAME* name = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, asBytes("127.0.0.1").data(), -1, -1, 0);
        // Issuer and subject are the same, which makes it self-signed. The signature covers all
        // the fields, so it comes last.
        X509_set_issuer_name(x509.get(), name);
        X509_sign(x509.get(), key.get(), EVP_sha256());

        // The file is closed at the end of the constructor, so it is complete before a client
        // reads it.
        const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(pemFile.c_str(), "w"), BIO_free);
        PEM_write_bio_X509(file.get(), x509.get());
    }

    TemporaryFolder folder;
    std::string pemFile = folder.path() / "certificate.pem";
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> x509{X509_new(), X509_free};
};

/// Has a server listen on this machine until its end.
class Listener {
public:
    // The variable keeps curl from sending these requests through a proxy that the environment may
    // name.
    explicit Listener(httplib::Server& server)
        : mServer(server), mAuthority("127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1")))
    {
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Makes listen_after_bind() return. Without it, the jthread's destructor, which joins, would
    // wait for ever.
    ~Listener() { mServer.stop(); }

    /// After the handlers are in place.
    void start()
    {
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        waitUntil([this] { return mServer.is_running(); }, "the server to listen");
    }

    /// Host and port.
    const std::string& authority() const { return mAuthority; }

private:
    httplib::Server& mServer;
    std::string mAuthority;
    std::jthread mThread;
};

/// An HTTPS server on this machine, which those who trust certificate.pemFile believe.
struct LoopbackServer {
    void start() { listener.start(); }

    // The order matters: each member uses the one before it, and the listener stops before its
    // server is destroyed.
    Certificate certificate;
    httplib::SSLServer server{certificate.x509.get(), certificate.key.get()};
    Listener listener{server};
    const std::string& authority = listener.authority();
};

/// The real client, which also counts the requests that it was given and those that have ended.
class WatchedClient final : public HttpClient {
public:
    explicit WatchedClient(const std::string& authorityFile) : mClient(authorityFile) {}

    Connection send(HttpRequest request, Handler handler) override
    {
        ++numSent;
        // Counted after the handler, so once both numbers agree, every answer has also been dealt
        // with.
        return mClient.send(std::move(request), [this, handler](const auto& body) {
            handler(body);
            ++numEnded;
        });
    }
    void poll() override { mClient.poll(); }

    int numSent = 0;
    int numEnded = 0;

private:
    CurlHttpClient mClient;
};

/// Sends the request, and waits for the answer.
inline std::optional<std::string> answerTo(HttpClient& client, HttpRequest request)
{
    const std::string what = "the answer from " + request.url;
    // The outer optional says whether an answer has come, and the inner one is empty if the
    // request failed.
    std::optional<std::optional<std::string>> answer;
    const Connection connection = client.send(std::move(request), [&](const auto& body) { answer = body; });
    waitUntil(
        [&] {
            client.poll();
            return answer.has_value();
        },
        what);
    return *answer;
}

} // namespace plinkaroo
