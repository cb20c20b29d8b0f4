/*
 * Plays effects and music through the sound system and judges the samples that the loopback mixer
 * gives back. Game frames and mixing advance in step inside listen(), so streaming gets its
 * regular updates, except where a test calls the mixer directly to starve it.
 */
#include "engine/audio/OpenAlDevice.h"
#include "engine/audio/SoundSystem.h"
#include "engine/audio/VorbisReader.h"
#include "generated/Resources.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// The real mixer, heard through its loopback device.
class MixedSound : public testing::Test {
protected:
    /// The root mean square of what sounds in the next so many seconds.
    double listen(double seconds)
    {
        double energy = 0;
        int numSamples = 0;
        // The number of seconds must be above zero, or the mean would divide zero by zero.
        for (int tick = 0; tick < seconds * TimeBase::TICK_RATE; ++tick) {
            device.frames(1);
            for (const float sample : mixer->mix(OpenAlDevice::LOOPBACK_RATE / TimeBase::TICK_RATE)) {
                energy += sample * sample;
                ++numSamples;
            }
        }
        return std::sqrt(energy / numSamples);
    }

    static double lengthOf(ResourceId id) { return VorbisReader(assetRegistry().data(id)).seconds(); }

    static constexpr double SILENCE = 1e-4;
    static constexpr double AUDIBLE = 1e-2;

    OpenAlDevice* mixer = nullptr;
    // The callback keeps a plain pointer and gives the ownership away. mixer is declared first, so
    // its null initializer cannot overwrite what the callback stores.
    Device device{{.openAudio = [this] {
        auto opened = OpenAlDevice::openLoopback();
        mixer = opened.get();
        return opened;
    }}};
    SoundSystem& sound = device.loop.root().add<SoundSystem>();
};

TEST_F(MixedSound, AnEffectIsHeardOnlyOnceActivatedAndAsLoudAsTheMasterVolumeSays)
{
    const auto loudness = [&] {
        sound.playEffect(res::LEVEL_FAIL);
        return listen(lengthOf(res::LEVEL_FAIL) + 0.1);
    };
    EXPECT_LT(loudness(), SILENCE);

    sound.activate();
    const double full = loudness();
    EXPECT_GT(full, AUDIBLE);
    EXPECT_LT(listen(0.2), SILENCE);

    sound.setMusicVolume(0);
    sound.setMasterVolume(0.5);
    EXPECT_NEAR(loudness() / full, 0.5, 0.02);

    sound.throttleThreshold = 0.1;
    // This start and the one inside loudness() fall within the threshold; if both sounded, the
    // ratio would come out near 1 instead of 0.5.
    sound.playEffect(res::LEVEL_FAIL);
    EXPECT_NEAR(loudness() / full, 0.5, 0.02) << "a second start so soon is dropped";
}

TEST_F(MixedSound, StreamedMusicEndsOnceOrLoopsWithoutAGap)
{
    sound.activate();
    const double length = lengthOf(res::MUSIC_LOOP1);
    int numEnds = 0;
    const auto once = sound.playMusic(res::MUSIC_LOOP1, false, length - 2, [&] { ++numEnds; });
    EXPECT_GT(listen(1), AUDIBLE);
    EXPECT_NEAR(once->position(), length - 1, 0.05);
    // With the second already heard this makes 2.2 seconds, past the 2 that were left to play.
    listen(1.2);
    EXPECT_LT(listen(0.5), SILENCE);
    EXPECT_EQ(numEnds, 1);

    const auto looped = sound.playMusic(res::MUSIC_LOOP1, true, length - 0.5);
    for (int i = 0; i < 30; ++i)
        ASSERT_GT(listen(0.05), SILENCE) << i;
    // Thirty pieces of 0.05 make 1.5 seconds: 0.5 to the end and 1 into the next round.
    EXPECT_NEAR(looped->position(), 1, 0.05);
}

TEST_F(MixedSound, MusicSurvivesAStallAndFadesOut)
{
    sound.activate();
    const auto music = sound.playMusic(res::MUSIC_LOOP1, true, 20);
    listen(0.5);
    // Draws three seconds of sound without running a frame, so nothing can refill the stream
    // meanwhile. Had the music skipped the stall, its position would be near 24.
    mixer->mix(3 * OpenAlDevice::LOOPBACK_RATE);
    EXPECT_GT(listen(0.5), AUDIBLE);
    EXPECT_NEAR(music->position(), 21.7, 0.2) << "it goes on where it ran dry";

    bool faded = false;
    music->fadeTo(0, 1, [&] { faded = true; });
    listen(1.1);
    EXPECT_TRUE(faded);
    EXPECT_LT(listen(0.2), SILENCE);
}

} // namespace
} // namespace plinkaroo
