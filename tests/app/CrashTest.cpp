/*
 * Checks how errors and notices become JSON files under "reports", how those are delivered, and
 * what the crash page shows. Most tests start a RunningApp over a file store that outlives it,
 * make it throw or call notify(), and then look at the store, the host's requests or a screenshot.
 * The CrashDelivery tests use a real folder and a local HTTPS server instead of the memory store
 * and scripted answers. The deployment is global, so both fixtures hold a TestDeployment, which
 * restores it after each test.
 */
#include "app/LoopbackServer.h"
#include "app/RunningApp.h"
#include "app/crash/CrashInfo.h"
#include "engine/core/Strings.h"
#include "engine/text/BitmapFont.h"
#include "generated/Resources.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace plinkaroo {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// The store is shared with the apps, so reports written by one run are there for the next, and for
// the test once the app has gone.
class Crashes : public testing::Test {
protected:
    // Parses the reports in the order in which the store lists them, which the tests take for the
    // order of writing. A malformed file makes json::parse throw, and so fails the test.
    std::vector<json> reports()
    {
        std::vector<json> all;
        for (const std::string& name : files->list("reports"))
            all.push_back(json::parse(files->files[name]));
        return all;
    }

    TestDeployment settings;
    std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();
};

// Must stay a function of its own: the test looks for its name in the stack trace, where an
// inlined call might not show.
[[gnu::noinline]] Error errorFromDeepDown()
{
    // The byte 0xFF never occurs in UTF-8, yet the report that quotes it must still be JSON that
    // parses.
    Error error("leftmost cell \xFF");
    asm volatile("" ::: "memory"); // keeps this frame on the stack
    return error;
}

TEST_F(Crashes, EachKindOfErrorIsReportedInItsOwnWay)
{
    // Each of these apps lives for one statement, so it has gone before the next one starts on the
    // same store.
    RunningApp({.files = files}).crashWith(errorFromDeepDown());
    RunningApp({.files = files}).crashWith(AssertError("broken promise"));
    RunningApp({.files = files}).crashWith(std::out_of_range("too far"));
    const RunningApp app({.files = files});
    Plinkaroo::notify("invalid #moves1", "#-1", {{"dump", "{}"}});
    Plinkaroo::notify("invalid #moves2", "#-1");

    const std::vector<json> all = reports();
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0]["name"], "Error");
    EXPECT_EQ(all[0]["severity"], "error");
    EXPECT_THAT(all[0]["message"], HasSubstr("leftmost cell"));
    EXPECT_THAT(all[0]["stackTrace"],
                testing::ContainsRegex("errorFromDeepDown.* at tests/app/CrashTest.cpp:"));
    EXPECT_EQ(all[1]["name"], "AssertError");
    EXPECT_FALSE(all[1].contains("stackTrace"));
    EXPECT_EQ(all[2]["name"], "std::out_of_range");
    EXPECT_EQ(all[3]["severity"], "info");
    // Details are nested under a heading of their own, and a notice without them has no metadata
    // key at all.
    EXPECT_EQ(all[3]["metadata"], json::parse(R"({"Details": {"dump": "{}"}})"));
    EXPECT_FALSE(all[4].contains("metadata"));
}

TEST_F(Crashes, ReportsStayUntilTheServiceAcceptsThemAndTheQueueIsBounded)
{
    {
        // The inner scope ends this run before an endpoint is set, so the delivery below starts
        // from reports that an earlier run left behind.
        const RunningApp offline({.files = files});
        for (size_t i = 0; i < CrashReporter::MAX_QUEUED + 5; ++i)
            Plinkaroo::notify("report " + std::to_string(i), "");
    }
    // Reports 0 to MAX_QUEUED + 4 were made, and the five oldest have given way, so report 5 is
    // now the first.
    ASSERT_EQ(reports().size(), CrashReporter::MAX_QUEUED);

    deployment().crashEndpoint = "https://crashes.example/";
    deployment().crashKeyAndroid = "0123abcd";
    RunningApp app({.files = files});
    HeadlessPlatform& host = app.device.host;
    app.crashWith(Error("delivery goes on under the crash page"));
    // Report 5 is accepted and goes, report 6 fails and stays, and report 7 is accepted. That
    // leaves 6 and 8 in front: a failure neither loses a report nor holds up those behind it.
    for (const auto& answer :
         {std::optional<std::string>("ok"), std::optional<std::string>(), std::optional<std::string>("ok")}) {
        host.answerRequest(answer);
        app.device.frames(1);
    }

    EXPECT_THAT(host.requests.front().body.value(), HasSubstr("report 5"));
    EXPECT_THAT(host.requests.front().headers, testing::Contains("Api-Key: 0123abcd"));
    EXPECT_EQ(reports()[0]["name"], "report 6");
    EXPECT_EQ(reports()[1]["name"], "report 8");
    // The last report was written with the key already set. The key belongs in the request's
    // header, and not in what is stored.
    EXPECT_THAT(reports().back().dump(), testing::Not(HasSubstr("0123abcd")));
}

TEST_F(Crashes, NoReportIsLargerThanTheQueueReadsHoweverMuchItQuotes)
{
    const RunningApp app({.files = files});
    const std::string huge(CrashReporter::MAX_REPORT_SIZE, '\x01');
    Plinkaroo::notify("a long one", huge, ReportDetails(100, {"a long value", huge}));
    Plinkaroo::notify("a short one", "as it was", {{"a value", "as it was"}});

    for (const std::string& name : files->list("reports"))
        EXPECT_LE(files->files[name].size(), CrashReporter::MAX_REPORT_SIZE);
    const std::vector<json> all = reports();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0]["name"], "a long one");
    // The long message is cut and not dropped: its beginning is still there.
    EXPECT_THAT(all[0]["message"].get<std::string>(), testing::StartsWith("\x01\x01\x01"));
    EXPECT_EQ(all[1]["message"], "as it was");
    EXPECT_EQ(all[1]["metadata"]["Details"]["a value"], "as it was");
}

TEST_F(Crashes, ThePageNeedsNeitherGpuNorDiskAndOnlyItsButtonEndsIt)
{
    // The full store keeps the game from starting, and the crash page comes up instead.
    files->full = true;
    RunningApp app({.device = {.language = "pl"}, .rendering = true, .files = files});
    app.device.host.post({Event::Activated});
    // A press in the middle of the page must not end the app. Only the one near the top right
    // corner, further down, does.
    app.device.host.press({270, 400});
    app.device.frames(2);
    EXPECT_FALSE(app.hasStarted || timeBase().isRunning() || runtime().isExiting());
    EXPECT_EQ(platform().gpu(), nullptr);

    app.device.host.resize({600, 900});
    app.device.frames(1);
    const Image page = app.device.host.screenshot();
    // Counts the pixels that are not opaque white from row "from" up to, but without, row "to".
    // The 600 is the window's width, so the size is checked before the first call.
    const auto inkInRows = [&](int from, int to) {
        return std::count_if(&page.pixels[600 * from], &page.pixels[600 * to],
                             [](auto pixel) { return pixel != 0xFFFFFFFF; });
    };
    ASSERT_EQ(page.size, Point(600, 900));
    EXPECT_GT(inkInRows(200, 500), 30'000) << "the puppy";
    EXPECT_GT(inkInRows(560, 800), 5'000) << "the apology";

    app.device.host.press({600 - 64, 64});
    app.device.frames(1);
    EXPECT_TRUE(runtime().isExiting());
}

// Runs through a small square, a narrow and a low window, since each leaves the text a different
// room.
TEST_F(Crashes, ASmallWindowDoesNotCutTheApologyOff)
{
    files->full = true;
    RunningApp app({.device = {.language = "it"}, .rendering = true, .files = files});
    for (const Point& window : {Point{320, 320}, Point{320, 480}, Point{560, 320}}) {
        app.device.host.resize(window);
        app.device.frames(2);
        const Image page = app.device.host.screenshot();
        // The last window.x pixels are the bottom row. If it is white throughout, the text ends
        // above the window's edge.
        EXPECT_THAT(std::vector(page.pixels.end() - window.x, page.pixels.end()),
                    testing::Each(OPAQUE | WHITE))
            << window.x << " x " << window.y;
    }
}

TEST(CrashPage, EachApologyIsWholeInItsFontAndPunctuatedAsItsLanguageWants)
{
    const Device device;
    const std::string_view noBreakSpace = "\u00A0";
    for (const CrashInfo::Apology& apology : CrashInfo::apologies()) {
        for (std::string_view words : {apology.title, apology.message}) {
            SCOPED_TRACE(std::string(apology.language) + ": " + std::string(words));
            // Two marks in a row, such as "?!", are not allowed in any language.
            EXPECT_THAT(std::string(words), testing::Not(testing::ContainsRegex("[!?][!?]")));
            for (size_t mark = words.find_first_of("!?:;"); mark != std::string_view::npos;
                 mark = words.find_first_of("!?:;", mark + 1)) {
                // French sets a space before them, which must not break.
                EXPECT_EQ(words.substr(0, mark).ends_with(noBreakSpace), apology.language == "fr")
                    << words.substr(0, mark + 1);
            }
            // This loop takes the words apart from the front until none are left, so it has to
            // come after the search for marks. The no-break space needs a glyph too.
            while (!words.empty()) {
                const char32_t codePoint = takeCodePoint(words);
                EXPECT_NE(textures().font(res::MY_FONT)->findGlyph(codePoint), nullptr)
                    << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
            }
        }
    }
}

namespace fs = std::filesystem;

/// Reports in a real folder, delivered over HTTPS to a server on this machine.
class CrashDelivery : public testing::Test {
protected:
    CrashDelivery()
    {
        // The handler is set before the server starts. It runs on a thread of the server, so the
        // lock guards what the test's own thread reads in received().
        loopback.server.Post("/reports",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 const std::scoped_lock lock(mReceiving);
                                 mReceived.push_back(request.body);
                                 response.set_content("ok", "text/plain");
                             });
        loopback.start();
        deployment().crashEndpoint = "https://" + loopback.authority + "/reports";
        std::ofstream(secret) << "the user's own";
    }

    /// Starts the game, lets it deliver what it will, and says how many requests it made.
    int startAndDeliver(const std::function<void(RunningApp&)>& whileRunning = {})
    {
        const auto client = std::make_shared<WatchedClient>(loopback.certificate.pemFile);
        RunningApp app({.files = files, .http = client});
        if (whileRunning)
            whileRunning(app);
        // The frames let the answers in, so the wait itself has to run them. The condition also
        // holds when nothing was sent, so a test that expects 0 requests does not wait in vain.
        waitUntil(
            [&] {
                app.device.frames(1);
                return client->numEnded == client->numSent;
            },
            "the reports' delivery");
        return client->numSent;
    }

    std::vector<std::string> received()
    {
        const std::scoped_lock lock(mReceiving);
        return mReceived;
    }

    TestDeployment settings;
    // Members are initialised in the order of their declaration, and the paths and the store below
    // are built from this folder.
    TemporaryFolder folder;
    fs::path data = folder.path() / "data";
    fs::path secret = folder.path() / "secret.txt";
    std::shared_ptr<DiskFileStore> files = std::make_shared<DiskFileStore>(data);
    LoopbackServer loopback;

private:
    std::mutex mReceiving;
    std::vector<std::string> mReceived;
};

TEST_F(CrashDelivery, AReportThatIsALinkIsNeitherReadNorSentNorRemoved)
{
    files->write("reports/2.json", R"({"name": "ours"})");
    // The links sort before and after the real report, so delivery has to get past one to reach it
    // and meets another behind it.
    for (const char* planted : {"reports/1.json", "reports/3.json"})
        fs::create_symlink(secret, data / planted);

    EXPECT_EQ(startAndDeliver(), 1);
    EXPECT_THAT(received(), testing::ElementsAre(R"({"name": "ours"})"));
    // The list leaves links out, so an empty one says only that the real report has been delivered
    // and removed. The next line asks the disk about the links.
    EXPECT_THAT(files->list("reports"), testing::IsEmpty());
    EXPECT_TRUE(fs::is_symlink(data / "reports/1.json") && fs::is_symlink(data / "reports/3.json"));
    EXPECT_EQ(contentOf(secret), "the user's own");
}

TEST_F(CrashDelivery, AReportsFolderThatIsALinkIsNeitherWrittenNorRead)
{
    const fs::path elsewhere = folder.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(data);
    std::ofstream(elsewhere / "1.json") << R"({"name": "someone else's"})";
    fs::create_directory_symlink(elsewhere, data / "reports");

    const int numSent = startAndDeliver([](RunningApp& app) {
        Plinkaroo::notify("a report", "");
        app.crashWith(Error("a crash"));
    });
    EXPECT_EQ(numSent, 0);
    // Only the file from above is there, so neither the notice nor the crash was written through
    // the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 1);
}

TEST_F(CrashDelivery, NothingGoesToAPlainHttpEndpoint)
{
    httplib::Server plain;
    int numAsked = 0;
    plain.Post("/reports", [&](const auto& /*request*/, auto& /*response*/) { ++numAsked; });
    Listener listener(plain);
    listener.start();

    files->write("reports/1.json", R"({"name": "ours"})");
    deployment().crashEndpoint = "http://" + listener.authority() + "/reports";
    EXPECT_EQ(startAndDeliver(), 0);

    // Nor would the client carry it.
    CurlHttpClient client;
    // This asks the client directly, without the app, so the refusal is checked in both places.
    EXPECT_EQ(answerTo(client, {.url = deployment().crashEndpoint, .body = "{}"}), std::nullopt);
    EXPECT_EQ(numAsked, 0);
    // The report stays in the queue, although it could not be sent.
    EXPECT_EQ(files->list("reports").size(), 1);
}

} // namespace
} // namespace plinkaroo
