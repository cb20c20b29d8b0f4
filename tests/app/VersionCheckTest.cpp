#include "app/RunningApp.h"
#include "app/services/VersionChecker.h"
#include "engine/platform/CurlHttpClient.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>

#include <latch>

namespace plinkaroo {
namespace {

TEST(VersionText, ThreePartsMustEachBeginWithAnInteger)
{
    const std::pair<const char*, std::optional<Version>> cases[] = {
        {"1.2.3\n", Version{1, 2, 3}},
        {" +1.0x10.3x.y", Version{1, 16, 3}},
        {"010.-2.0", Version{10, -2, 0}},
        {"1.2", {}},
        {"1.2.x", {}},
        {"", {}},
        {"<html>1.2.3", {}},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(parseVersion(text), version) << text;
}

/// A self-signed certificate for 127.0.0.1.
struct Certificate {
    Certificate()
    {
        X509_gmtime_adj(X509_getm_notBefore(x509.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
        X509_set_pubkey(x509.get(), key.get());
        X509_NAME* name = X509_get_subject_name(x509.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, asBytes("127.0.0.1").data(), -1, -1, 0);
        X509_set_issuer_name(x509.get(), name);
        X509_sign(x509.get(), key.get(), EVP_sha256());

        const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(pemFile.c_str(), "w"), BIO_free);
        PEM_write_bio_X509(file.get(), x509.get());
    }

    TemporaryFolder folder;
    std::string pemFile = folder.path() / "certificate.pem";
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> x509{X509_new(), X509_free};
};

/// The real client, which also counts the requests that have ended.
class WatchedClient final : public HttpClient {
public:
    explicit WatchedClient(const std::string& authorityFile) : mClient(authorityFile) {}

    Connection send(HttpRequest request, Handler handler) override
    {
        return mClient.send(std::move(request), [this, handler](const auto& body) {
            handler(body);
            ++numEnded;
        });
    }
    void poll() override { mClient.poll(); }

    int numEnded = 0;

private:
    CurlHttpClient mClient;
};

class VersionCheck : public testing::Test {
protected:
    VersionCheck()
    {
        ::setenv("no_proxy", "127.0.0.1", 1);
        server.Get("/apps/plinkaroo.android/VERSION", [this](const auto& request, auto& response) {
            response.status = std::stoll(request.get_param_value("t")) > 0 ? status.load() : 400;
            response.body = answer();
        });
        deployment().contentHost = "127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        listener = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~VersionCheck() override { server.stop(); }

    static bool offersUpdate(const std::string& authorityFile)
    {
        const auto client = std::make_shared<WatchedClient>(authorityFile);
        RunningApp app({.http = client});
        while (client->numEnded == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.device.frames(1);
        }
        const bool offered = VersionChecker::isNewVersionAvailable();
        EXPECT_FALSE(VersionChecker::isNewVersionAvailable()) << "only the first question gets the answer";
        return offered;
    }

    TestDeployment settings;
    Certificate certificate;
    std::atomic<int> status = 200;
    std::function<std::string()> answer;
    httplib::SSLServer server{certificate.x509.get(), certificate.key.get()};
    std::jthread listener;
};

TEST_F(VersionCheck, OnlyANewerVersionInAGoodAnswerIsOffered)
{
    const struct {
        int status;
        std::string body;
        bool offered;
    } cases[] = {
        {200, "1.2.4\n", true},
        {200, "1.10.0", true},
        {200, "1.2.3", false},
        {200, "0.9.9", false},
        {200, "<html>", false},
        {500, "2.0.0", false},
        {200, "2.0.0" + std::string(100'000, ' '), false},
    };
    for (const auto& each : cases) {
        status = each.status;
        answer = [&] { return each.body; };
        EXPECT_EQ(offersUpdate(certificate.pemFile), each.offered)
            << each.status << " " << each.body.substr(0, 10);
    }
}

TEST_F(VersionCheck, AServerThatIsNotTrustedIsNotBelieved)
{
    answer = [] { return "2.0.0"; };
    EXPECT_FALSE(offersUpdate(Certificate().pemFile));
    EXPECT_FALSE(offersUpdate(""));
}

TEST_F(VersionCheck, NeitherStartingNorQuittingWaitsForAServerThatDoesNotAnswer)
{
    const auto asked = std::make_shared<std::latch>(1);
    const auto hasQuit = std::make_shared<std::latch>(1);
    answer = [=] {
        asked->count_down();
        hasQuit->wait();
        return "2.0.0";
    };
    {
        const RunningApp app({.http = std::make_shared<CurlHttpClient>(certificate.pemFile)});
        asked->wait();
        EXPECT_TRUE(app.hasStarted);
        EXPECT_FALSE(VersionChecker::isNewVersionAvailable());
    }
    hasQuit->count_down();
}

} // namespace
} // namespace plinkaroo
