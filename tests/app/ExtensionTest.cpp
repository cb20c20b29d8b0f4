/*
 * Checks the traffic between the game and ScriptedExtension, which plays the native side: it
 * records calls by name, with their arguments joined by bars, and sends events back. Advert events
 * go to a listener, and a callback event answers a waiting request. The analytics test runs the
 * app twice over one store, to tell what is sent in each run from what is sent once.
 */
#include "app/Ga.h"
#include "app/RunningApp.h"
#include "app/services/ZorvaneExtension.h"
#include "app/services/ZorvaneGameServices.h"
#include "board/LevelBytes.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Strings the events together in their order, so that one comparison shows a missing, repeated or
// misplaced one.
class Viewer final : public ZorvaneListener {
public:
    void onScreenPresented() override { seen += "presented "; }
    void onScreenDismissed() override { seen += "dismissed "; }

    std::string seen;
};

TEST(Adverts, AreAskedForOnlyOnceInitialisedAndReportedToTheLatestListener)
{
    RunningApp app;
    ScriptedExtension& native = app.extension;
    EXPECT_THAT(native.callsOf("init"), ElementsAre("plinkaroo|false"));

    Viewer first;
    Viewer second;
    // Before INITIALIZED nothing may reach the native side. By the end, the two requests have led
    // to a single call.
    ZorvaneExtension::showInterstitial(first);
    EXPECT_THAT(native.callsOf("showInterstitial"), IsEmpty());

    native.send(ZorvaneGameServicesEvent::INITIALIZED);
    native.send(ZorvaneGameServicesEvent::INITIALIZED);
    ZorvaneExtension::showInterstitial(second);
    // The second dismissal finds the advert already over, and must not be reported again.
    for (const auto code : {AdEvent::SCREEN_PRESENTED, AdEvent::SCREEN_DISMISSED, AdEvent::SCREEN_DISMISSED})
        native.send(code);

    EXPECT_THAT(native.callsOf("showInterstitial"), ElementsAre("false"));
    EXPECT_EQ(first.seen, "");
    EXPECT_EQ(second.seen, "presented dismissed ");
}

TEST(Adverts, NeitherABrokenNativeSideNorAListenerThatHasGoneDoesHarm)
{
    RunningApp app;
    app.extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    app.extension.broken = true;
    auto viewer = std::make_unique<Viewer>();
    ZorvaneExtension::showInterstitial(*viewer);
    Ga::trackLevelStart(1);

    // The listener goes while its advert is still pending. The test has no expectations and passes
    // by reaching its end.
    viewer.reset();
    app.extension.broken = false;
    app.extension.send(AdEvent::SCREEN_PRESENTED);
}

TEST(Bridge, LogsEveryStatusEventAndAnswersARequestOnce)
{
    RunningApp app;
    int numAnswers = 0;
    app.extension.send(AdEvent::RECEIVED_AD, "info");
    app.extension.send("Unheard of", "x");
    EXPECT_TRUE(ZorvaneGameServices::isInterstitialReady());
    // The last line comes from the query just above, which is logged as well.
    EXPECT_THAT(app.extension.callsOf("logNative"),
                ElementsAre("Event AdEvent::RECEIVED_AD level=info", "set isInterstitialReady to true",
                            "Event Unheard of level=x", "isInterstitialReady = true"));

    ZorvaneGameServices::showInterstitial(true, [&] { ++numAnswers; });
    app.extension.send(AdEvent::SHOW_INTERSTITIAL_CALLBACK);
    // The first event has used up the callback, so this one finds nothing to answer.
    app.extension.send(AdEvent::SHOW_INTERSTITIAL_CALLBACK);
    EXPECT_EQ(numAnswers, 1);
}

TEST(Analytics, TheFunnelIsSentOnceALevelAndOnlyOnTheFirstRun)
{
    const TestDeployment settings;
    const auto files = std::make_shared<MemoryFileStore>();
    const auto eventsOfARun = [&] {
        // The version changes after the start, so the loading step carries LVL0 and the later
        // steps LVL12.
        LevelBytes::versionZip = 0;
        RunningApp app({.files = files});
        LevelBytes::versionZip = 12;
        app.device.seconds(2.9);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Level 8 has not been started, so this win is not part of the funnel. The second
            // attempt adds nothing either.
            Ga::funnelLevelWin(8);
            Ga::funnelLevelStart(7);
            Ga::funnelLevelWin(7);
            Ga::trackViewportSize({540, 960});
        }
        Ga::trackLevelEnd(1000, false);
        return app.extension.callsOf("trackEvent");
    };

    const std::string quality = "1.2.3|Quality|sd|2147483647";
    const std::string effects = "1.2.3|Sfx|On|2147483647";
    const std::string viewport = "1.2.3|Viewport|540x960|2147483647";
    const std::string end = "1.2.3_LVL12_Levels|Level_End|Level_1000|0";
    EXPECT_THAT(eventsOfARun(),
                ElementsAre(quality, "1.2.3_LVL0_Levels|Funnel_Step|01_Loading_complete|0", effects,
                            "1.2.3_LVL12_Levels|Funnel_Step|01_Level0007_Start|2",
                            "1.2.3_LVL12_Levels|Funnel_Step|02_Level0007_Win|2", viewport, end));
    EXPECT_THAT(eventsOfARun(), ElementsAre(quality, effects, viewport, end));
}

} // namespace
} // namespace plinkaroo
