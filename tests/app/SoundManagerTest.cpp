/*
 * Drives the live SoundManager on a headless device and reads the outcome from the list of sounds
 * the host has started. Tests advance time themselves, by frames or seconds, so fades and
 * positions can be checked at exact moments. The fixture finishes loading and activates the sound
 * system before each test.
 */
#include "app/SoundManager.h"
#include "app/RunningApp.h"
#include "generated/Resources.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

class Sounds : public testing::Test {
protected:
    Sounds()
    {
        app.finishLoading();
        sound.system().activate();
    }

    const HeadlessPlatform::Playing& latest() { return *device.host.sounds.back(); }

    RunningApp app;
    Device& device = app.device;
    SoundManager& sound = live<SoundManager>();
};

TEST_F(Sounds, EachSwitchSilencesOnlyItsOwnKind)
{
    sound.effects = false;
    sound.play(res::BUBBLE_SHOOT);
    sound.fadeInGameMusic();
    sound.effects = true;
    sound.music = false;
    sound.play(res::BUBBLE_BOUNCE);
    sound.fadeInMapMusic();
    // Effects are on here, so only the missing asset keeps this sound out of the count of two.
    assetRegistry().unload(res::HIT_GROUND);
    sound.play(res::HIT_GROUND);

    EXPECT_EQ(device.host.sounds.size(), 2);
    EXPECT_EQ(device.timesPlayed(SoundManager::GAME_MUSIC), 1);
    EXPECT_EQ(device.timesPlayed(res::BUBBLE_BOUNCE), 1);
}

TEST_F(Sounds, TheMapMusicResumesWhereItWasUnlessThatIsNearItsEnd)
{
    // The rounds build on each other: the second begins at second 60, where the first resumed, so
    // 26 more seconds reach 86, close enough to the end to start over at 0.
    for (const auto& [listened, resumesAt] : {std::pair(60.0, 60.0), {26.0, 0.0}}) {
        sound.fadeInMapMusic();
        device.seconds(listened);
        sound.fadeOutMapMusic();
        device.seconds(0.5);
        EXPECT_NEAR(latest().gain, 0.5, 0.01);
        device.seconds(0.5);
        EXPECT_TRUE(latest().over);

        sound.fadeInMapMusic();
        EXPECT_NEAR(latest().position, resumesAt, 0.01);
        EXPECT_EQ(latest().gain, 0);
    }
}

TEST_F(Sounds, TheMapMusicStartsOverAtItsEndButNeverOutlivesAFadeOut)
{
    const auto playToTheEnd = [&] {
        // A restart shows as a further entry in the host's list, so the frames until it appears
        // measure the piece.
        const size_t numStarted = device.host.sounds.size();
        int ticks = 0;
        for (; device.host.sounds.size() == numStarted; ++ticks)
            device.frames(1);
        return ticks;
    };
    sound.fadeInMapMusic();
    const int length = playToTheEnd();
    EXPECT_EQ(latest().gain, 1);
    EXPECT_EQ(latest().position, 0);

    device.frames(length - 20);
    sound.fadeOutMapMusic();
    device.seconds(1);
    EXPECT_TRUE(latest().over);
}

TEST_F(Sounds, TheEndOfAFadeOutIsReportedWhateverHappensToTheMusic)
{
    int numCalls = 0;
    sound.fadeOutGameMusic([&] { ++numCalls; });
    // With no music playing there is nothing to fade, so the callback has to come before the call
    // returns.
    EXPECT_EQ(numCalls, 1);

    sound.fadeInGameMusic();
    sound.fadeOutGameMusic([&] { ++numCalls; });
    sound.stopMusic();
    sound.fadeInGameMusic();
    device.seconds(2);
    EXPECT_EQ(numCalls, 2);
    EXPECT_FALSE(latest().over) << "the old fade leaves the new music alone";
}

TEST_F(Sounds, GameMusicAskedForWhileItFadesOutComesBack)
{
    sound.fadeInGameMusic();
    device.seconds(3);
    sound.fadeOutGameMusic();
    device.seconds(1.5);
    sound.fadeInGameMusic();
    device.seconds(3);
    EXPECT_FALSE(latest().over);
    EXPECT_EQ(latest().gain, 1);
}

TEST(NoSoundDevice, EverythingIsSkippedAndCallbacksStillCome)
{
    RunningApp app({.hasAudio = false});
    app.finishLoading();
    auto& sound = live<SoundManager>();
    sound.play(res::BUBBLE_SHOOT);
    sound.fadeInGameMusic();
    bool called = false;
    sound.fadeOutGameMusic([&] { called = true; });

    EXPECT_TRUE(called && sound.mute);
}

} // namespace
} // namespace plinkaroo
