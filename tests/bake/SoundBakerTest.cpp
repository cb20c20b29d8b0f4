/*
 * Bakes small scores and recipes written as text and measures what comes out: note keys and times
 * for a parsed score; length, pitch, peak and loudness for rendered sound; bytes for the finished
 * file. Each test writes its text with source() and passes the returned path on. The helpers above
 * the tests turn a track into its keys, cut out a stretch of sound and estimate its pitch. The
 * last test looks at messages instead of sound.
 */
#include "bake/sound/SoundBaker.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Recipe.h"
#include "bake/sound/Score.h"
#include "engine/core/Error.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <future>

namespace plinkaroo {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SoundBakerTest : public testing::Test {
protected:
    // An output file stream does not create missing folders, so the folder must exist before the
    // first source().
    SoundBakerTest() { std::filesystem::create_directories(mFolder); }
    ~SoundBakerTest() override { std::filesystem::remove_all(mFolder); }

    std::filesystem::path source(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed to a reader.
        std::ofstream(mFolder / name) << text;
        return mFolder / name;
    }

private:
    // The process id keeps test processes that run side by side out of each other's folders.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("plinkaroo-sound-" + std::to_string(getpid()));
};

std::vector<int> keysOf(const ScoreTrack& track)
{
    std::vector<int> keys;
    for (const PlayedNote& note : track.notes)
        keys.push_back(note.key);
    return keys;
}

Waveform excerpt(const Waveform& sound, double from, double to)
{
    // Both ends go through at(), so `to` has to name a frame inside the sound and cannot be its
    // very end. That is why the loop test below stops at 1.99 of 2 seconds.
    return {&sound.at(framesIn(from)), &sound.at(framesIn(to))};
}

// Counts the upward zero crossings of x and divides by the duration: 220 crossings in half a
// second make 440 Hz. One crossing more or less shifts the result by 2 Hz over 0.5 s and by 4 Hz
// over 0.25 s, which the tolerance of 5 covers.
double hertzOf(const Waveform& sound)
{
    int cycles = 0;
    for (size_t i = 1; i < sound.size(); ++i)
        cycles += sound[i - 1].x < 0 && sound[i].x >= 0;
    return double(cycles) * BAKED_SAMPLE_RATE / double(sound.size());
}

TEST_F(SoundBakerTest, PartsFollowTheChordsAndSwingInTime)
{
    const Score score = readScore(source("a.score", R"(
        piece tempo=60 beats=2 swing=0.6
        track tune flute gate=1
        track comp harp from=g3
        chord C c g  c e g
        chord F f c  f a c
        phrase vamp  B 1+2 4 A
        section verse  C | F
          tune octave=1  . f#4 - -   # held across the bar line
                       | - . bb4,c5 .
          comp @vamp
        play verse)"));

    // A beat lasts one second at tempo 60, so two bars of two beats take 4 seconds.
    EXPECT_DOUBLE_EQ(score.seconds, 4);
    // Chord tones are counted upwards from g3 (55): for C they are 55, 60, 64, 67, so "1+2" gives
    // 55 and 60 and "4" gives 67. B and A take the chord's first two notes, c and g. The second
    // bar plays the same phrase over F.
    EXPECT_THAT(keysOf(score.tracks.at("comp")), ElementsAre(60, 55, 60, 67, 55, 65, 57, 60, 69, 60));
    const ScoreTrack& tune = score.tracks.at("tune");
    ASSERT_THAT(keysOf(tune), ElementsAre(78, 82, 84));
    // Four steps fill a bar, and swing 0.6 puts the second one 0.6 into its beat. The note is held
    // through the first step of the next bar, until 2.6. The pair bb4,c5 shares the step from 3.0
    // to 3.6, so its second note starts at 3.3.
    EXPECT_THAT(tune.notes[0].start, DoubleNear(0.6, 0.01));
    EXPECT_THAT(tune.notes[0].end, DoubleNear(2.6, 0.01));
    EXPECT_THAT(tune.notes[2].start, DoubleNear(3.3, 0.01));
}

TEST_F(SoundBakerTest, TheLastNoteOfALoopRingsOnIntoItsStart)
{
    const Waveform loop = renderScore(readScore(source("a.score", R"(
        piece tempo=120 loudness=-20
        track tune vibraphone gate=4
        chord C c g  c e g
        section only  C
          tune . . . . . . . a4
        play only)")));

    // The length must stay exactly two seconds: the tail is folded back, not appended. All steps
    // but the last are rests, so a 440 Hz tone at the start can only come from that last note.
    ASSERT_EQ(loop.size(), framesIn(2));
    EXPECT_THAT(hertzOf(excerpt(loop, 0, 0.5)), DoubleNear(440, 5));
    EXPECT_GT(peakOf(excerpt(loop, 0, 0.05)), peakOf(excerpt(loop, 1.94, 1.99)) / 2);
    EXPECT_THAT(sustainedLoudness(loop), DoubleNear(-20, 0.1));
}

TEST_F(SoundBakerTest, AnEffectStartsAtOnceEndsInSilenceAndLeavesHeadroom)
{
    const auto recipes = source("a.sound", R"(
        sound beep
          tone pitch=a4 length=1
        sound late loudness=-20 room=0.1
          use beep at=0.5 shift=12
        sound crack loudness=-10
          noise pitch=c7 length=0.02)");

    const Waveform late = renderRecipe({recipes, "late"});
    // The recipe puts beep half a second in, yet sound is expected within the first 5 ms, so
    // leading silence has to be cut. A shift of 12 semitones doubles 440 Hz to 880.
    EXPECT_GT(peakOf(excerpt(late, 0, 0.005)), peakOf(late) / 2);
    EXPECT_EQ(peakOf({late.front(), late.back()}), 0);
    EXPECT_THAT(hertzOf(excerpt(late, 0, 0.25)), DoubleNear(880, 5));
    EXPECT_THAT(momentaryLoudness(late), DoubleNear(-20, 0.1));
    EXPECT_THAT(peakOf(renderRecipe({recipes, "crack"})), DoubleNear(0.5, 0.01));
}

TEST_F(SoundBakerTest, AVoiceLineComesOutTheSameWhateverElseIsBeingBaked)
{
    const auto recipes = source("a.sound", R"(
        sound praise room=0.2
          speech voice=f3
          notes celesta c6 e6
          noise pitch=c7 length=0.2 grains=100)");
    const auto bake = [&](const char* language, const char* text) {
        return std::async(std::launch::async, bakeSound, SoundRequest{recipes, "praise", language, text});
    };

    // get() waits for this bake to finish before the other two start, which may then overlap.
    // Comparing whole files also catches differences in the encoding, not just in the sound.
    const Bytes alone = bake("fr", "C'est génial !").get();
    auto other = bake("pl", "Słodko!");
    auto again = bake("fr", "C'est génial !");

    EXPECT_TRUE(asText(alone).starts_with("OggS"));
    EXPECT_TRUE(again.get() == alone);
    EXPECT_FALSE(other.get() == alone);
}

TEST_F(SoundBakerTest, AFaultIsPinnedOnItsFileAndLine)
{
    const std::string score = "piece beats=1\ntrack t flute\nchord C c g c\nsection s C | C | C\n";
    const struct {
        std::string file, text, message;
    } cases[] = {
        {"a.score", score + "t c4 .\n| c4 . .\nplay s", "a.score:6: a bar has 3 steps, not 2"},
        {"a.score", score + "t c4 . | c4 .\nplay s", "a.score:5: the part does not fit"},
        {"a.score", score + "phrase p h4 .\nt @p\nplay s", "a.score:5: 'h4' is not a note"},
        {"a.score", score + "t c4+ .\nplay s", "a.score:5: '' is not a note"},
        {"a.score", score + "section z C | Q", "a.score:5: unknown chord 'Q'"},
        {"a.score", score + "track u kazoo", "a.score:5: unknown instrument 'kazoo'"},
        {"a.score", score, "a.score: nothing is played"},
        {"a.sound", "sound x\ntone pitch=c4 lenght=1", "a.sound:2: unknown option 'lenght'"},
        {"a.sound", "sound x\ntone pitch=c4 length=-1", "a.sound:2: '-1' is not a number from"},
        {"a.sound", "sound x\nuse x", "a.sound:2: a sound cannot use itself"},
        {"a.sound", "sound x\nsound x", "a.sound:2: 'x' is defined twice"},
        {"a.sound", "sound x\nspeech voice=f3", "a.sound:2: cannot say \"Hi\" in language 'qq'"},
        {"a.sound", "sound x", "a.sound:1: the sound is silent"},
        {"a.sound", "sound y", "a.sound: has no sound 'x'"},
    };
    for (const auto& bad : cases) {
        const SoundRequest request{source(bad.file, bad.text), "x", "qq", "Hi"};
        EXPECT_THAT([&] { bakeSound(request); }, ThrowsMessage<Error>(HasSubstr(bad.message)));
    }
}

} // namespace
} // namespace plinkaroo
