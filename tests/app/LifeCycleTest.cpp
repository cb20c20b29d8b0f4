/*
 * Checks the start-up and the life cycle on a headless device: the choice of assets, the version
 * label, and how sound, time and brightness follow the window's events. A posted event shows its
 * effect in the frames run after it, so each test runs some before it looks.
 */
#include "app/RunningApp.h"
#include "app/SoundManager.h"
#include "app/VersionView.h"
#include "engine/graphics/RenderService.h"
#include "generated/Resources.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

TEST(StartUp, TheDeviceDecidesDefinitionAndCompression)
{
    // The second row is one pixel short of the first, and the third one dpi short, and both get
    // the standard definition. Compression goes with the Extended profiles.
    const struct {
        Point window;
        double dpi;
        GpuProfile profile;
        TextureQuality quality;
        bool extra;
    } devices[] = {
        {{1080, 1920}, 480, GpuProfile::BaselineExtended, TextureQuality::High, true},
        {{1080, 1919}, 480, GpuProfile::StandardExtended, TextureQuality::Standard, true},
        {{1080, 1920}, 479, GpuProfile::Baseline, TextureQuality::Standard, false},
    };
    for (const auto& [window, dpi, profile, quality, extra] : devices) {
        const RunningApp app({.device = {.dpi = dpi, .gpuProfile = profile}, .windowSize = window});
        EXPECT_TRUE(app.hasStarted);
        EXPECT_EQ(assetRegistry().entry(res::SPRITES).quality, quality);
        EXPECT_EQ(assetRegistry().entry(res::BG0).isCompressedVariant(), extra);
        EXPECT_EQ(Plinkaroo::extra, extra);
        EXPECT_TRUE(app.device.host.requests.empty()) << "the default build never uses the network";
    }
}

TEST(StartUp, TheVersionLabelFollowsTheBottomEdgeForTenSeconds)
{
    RunningApp app;
    app.device.host.resize({800, 600});
    // The label is still there at 9.9 seconds and gone by 10.1, which brackets the ten.
    app.device.seconds(9.9);
    const Box label = live<RenderService>().overlay().contentBounds();
    EXPECT_EQ(label.minX, 0);
    EXPECT_NEAR(label.maxY, 600, 1);

    app.device.seconds(0.2);
    EXPECT_EQ(findLive<VersionView>(), nullptr);
    EXPECT_TRUE(live<RenderService>().overlay().children().empty());
}

TEST(LifeCycle, SoundIsHeardFromTheFirstPressOnAndOnlyInTheForeground)
{
    RunningApp app;
    Device& device = app.device;
    app.finishLoading();
    live<SoundManager>().fadeInGameMusic();
    device.seconds(3);
    const auto music = device.host.sounds.back();
    // The music has had three seconds to fade in, but is silent as long as nothing has been
    // pressed.
    EXPECT_EQ(music->gain, 0);

    for (int i = 0; i < 2; ++i) {
        device.host.press({10, 10});
        device.seconds(1);
    }
    EXPECT_EQ(music->gain, 1);
    // Two presses, but only one click is heard.
    EXPECT_EQ(device.timesPlayed(res::BUTTON_CLICK), 1);

    device.host.post({Event::Deactivated});
    const double before = timeBase().elapsed();
    device.seconds(1);
    EXPECT_EQ(music->gain, 0);
    EXPECT_EQ(timeBase().elapsed(), before);

    device.host.post({Event::Activated});
    device.frames(3);
    EXPECT_EQ(music->gain, 1);
    // Only the three new frames count: the second spent in the background is not caught up on.
    EXPECT_DOUBLE_EQ(timeBase().elapsed(), before + 3 * TimeBase::DT);
}

TEST(LifeCycle, SleepDimsTheWindowAndStopsTimeUntilTheWake)
{
    RunningApp app({.rendering = true});
    // One colour channel of a pixel near the corner, which drops from 255 to about a quarter
    // during sleep.
    const auto corner = [&] { return app.device.host.screenshot().at({5, 5}) & 0xFF; };
    app.device.host.post({Event::Sleep});
    app.device.frames(2);
    EXPECT_NEAR(corner(), 64, 2);
    EXPECT_FALSE(timeBase().isRunning());

    app.device.host.post({Event::Wake});
    app.device.frames(1);
    EXPECT_EQ(corner(), 255);
    EXPECT_TRUE(timeBase().isRunning());
}

} // namespace
} // namespace plinkaroo
