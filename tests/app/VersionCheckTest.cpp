/*
 * Lets whole apps ask a loopback HTTPS server for the newest version and looks at what
 * VersionChecker then offers. The fixture's handler replies with status and answer, which a test
 * sets beforehand. offersUpdate() runs one app until its request has ended, while the tests with
 * latches hold the reply back to show that the client side does not wait for it.
 */
#include "app/LoopbackServer.h"
#include "app/RunningApp.h"
#include "app/services/VersionChecker.h"

#include <gmock/gmock.h>

#include <latch>

namespace plinkaroo {
namespace {

TEST(VersionText, ThreePartsMustEachBeginWithAnInteger)
{
    // A part may have leading space, a sign and trailing text, and 0x makes it hexadecimal: 0x10
    // gives 16, while 010 stays decimal 10.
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

class VersionCheck : public testing::Test {
protected:
    VersionCheck()
    {
        loopback.server.Get("/apps/plinkaroo.android/VERSION", [this](const auto& request, auto& response) {
            // Without a positive t the answer is no 200, so an offered update also proves that t
            // was sent.
            response.status = std::stoll(request.get_param_value("t")) > 0 ? status.load() : 400;
            response.body = answer();
        });
        deployment().contentHost = loopback.authority;
        loopback.start();
    }

    static bool offersUpdate(const std::string& authorityFile)
    {
        const auto client = std::make_shared<WatchedClient>(authorityFile);
        RunningApp app({.http = client});
        waitUntil(
            [&] {
                app.device.frames(1);
                return client->numEnded > 0;
            },
            "the version check");
        const bool offered = VersionChecker::isNewVersionAvailable();
        EXPECT_FALSE(VersionChecker::isNewVersionAvailable()) << "only the first question gets the answer";
        return offered;
    }

    TestDeployment settings;
    std::atomic<int> status = 200;
    std::function<std::string()> answer;
    // Declared after status and answer, which its handler reads, so that it is destroyed before
    // them.
    LoopbackServer loopback;
    const std::string& pemFile = loopback.certificate.pemFile;
};

TEST_F(VersionCheck, OnlyANewerVersionInAGoodAnswerIsOffered)
{
    // The running version counts as 1.2.3. Parts compare as numbers, so 1.10.0 is newer, and the
    // padded 2.0.0 is refused for its length alone.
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
        EXPECT_EQ(offersUpdate(pemFile), each.offered) << each.status << " " << each.body.substr(0, 10);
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
    // The latches are captured by value because the handler may still be waking up when the test
    // body has ended.
    answer = [=] {
        asked->count_down();
        hasQuit->wait();
        return "2.0.0";
    };
    {
        // If the app's destructor waited for the answer, hasQuit would never be released and the
        // test would hang.
        const RunningApp app({.http = std::make_shared<CurlHttpClient>(pemFile)});
        asked->wait();
        EXPECT_TRUE(app.hasStarted);
        EXPECT_FALSE(VersionChecker::isNewVersionAvailable());
    }
    hasQuit->count_down();
}

TEST_F(VersionCheck, AServerThatStallsIsGivenUp)
{
    const auto hasGivenUp = std::make_shared<std::latch>(1);
    answer = [=] {
        hasGivenUp->wait();
        return "2.0.0";
    };
    CurlHttpClient client(pemFile, {.stallSeconds = 1, .lowSpeed = 1});
    const std::string url = "https://" + loopback.authority + "/apps/plinkaroo.android/VERSION?t=1";
    EXPECT_EQ(answerTo(client, {.url = url}), std::nullopt);
    hasGivenUp->count_down();
}

} // namespace
} // namespace plinkaroo
