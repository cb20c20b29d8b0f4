/*
 * Filters sounds, gives them reverberation and measures how loud they seem. All of it rests on
 * ResonantFilter, which splits a frame into low, band and high at once, and callers take the parts
 * they need. Filters and delay lines remember what went before, so frames must go in one by one in
 * order, and each sound gets fresh ones. Both loudness measures start from the same weighted
 * moments and differ only in whether they average them or take the peak.
 */
#include "bake/sound/Acoustics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <numbers>
#include <numeric>

namespace plinkaroo {

namespace {

/// Keeps dying feedback out of the denormal numbers, which are very slow.
constexpr float NOISE_FLOOR = 1e-15f;

// Moments overlap: each spans eight spacings.
constexpr double MOMENT_SECONDS = 0.2;
constexpr double MOMENT_SPACING_SECONDS = 0.025;
/// A moment with less than this share of the loudest one's power is a rest.
constexpr double REST_POWER = 0.03;

// A ring in which mNext marks both the oldest sample and the place of the next. So oldest() must
// be read before push() overwrites it, and then gives the sample from as many pushes ago as the
// line is long.
class DelayLine {
public:
    explicit DelayLine(size_t frames) : mSamples(frames) {}

    float oldest() const { return mSamples[mNext]; }

    void push(float sample)
    {
        mSamples[mNext] = sample;
        if (++mNext == mSamples.size())
            mNext = 0;
    }

    /// Smears a sound in time without colouring it.
    float diffuse(float input)
    {
        // An all-pass filter: the same factor feeds back and, negated, forward, which leaves the
        // strength of every frequency as it was. A single 1 comes out as -0.62 at once, then as 1
        // - 0.62 * 0.62 = 0.6156 after the delay, and ever weaker from there.
        constexpr float FEEDBACK = 0.62f;
        const float delayed = oldest();
        const float fed = input + FEEDBACK * delayed;
        push(fed);
        return delayed - FEEDBACK * fed;
    }

private:
    std::vector<float> mSamples;
    size_t mNext = 0;
};

/// A feedback delay network: each echo is scattered into all the others, and loses treble on the way.
class Room {
public:
    // Each echo loses 60 dB in the given time, however long its line: one that takes a twentieth
    // of the time loses 3 dB on each pass.
    explicit Room(double seconds)
    {
        // Primes, so that no two echoes keep step.
        for (const size_t frames : {887, 1087, 1283, 1523, 1777, 2053, 2381, 2741})
            mEchoes.push_back(
                {DelayLine(frames), float(gainOf(-60 * double(frames) / double(framesIn(seconds))))});
    }

    glm::vec2 process(glm::vec2 frame)
    {
        constexpr float TREBLE_KEPT = 0.6f;
        constexpr float OUTPUT_GAIN = 0.18f;

        float input = frame.x + frame.y + NOISE_FLOOR;
        for (DelayLine& diffuser : mDiffusers)
            input = diffuser.diffuse(input);

        float sum = 0;
        for (Echo& echo : mEchoes) {
            // The level moves only part of the way to the new sample, which smooths out treble on
            // every pass.
            echo.level += TREBLE_KEPT * (echo.line.oldest() * echo.decay - echo.level);
            sum += echo.level;
        }
        // Taking this from each level mirrors them all without changing their total energy, so
        // only decay and smoothing let the room die away. A lone level of 1 gives 0.25 here and
        // comes back as 0.75 and seven times -0.25, whose squares add up to 1.
        const float scattered = 2 * sum / float(mEchoes.size());
        glm::vec2 output(0);
        // A second loop, since the scattered share needs the levels of all echoes first.
        for (size_t i = 0; i < mEchoes.size(); ++i) {
            Echo& echo = mEchoes[i];
            // Signs change in pairs while sides alternate, so each side hears echoes of both
            // signs.
            echo.line.push(echo.level - scattered + (i / 2 % 2 ? input : -input));
            output[int(i % 2)] += echo.level;
        }
        return output * OUTPUT_GAIN;
    }

private:
    struct Echo {
        DelayLine line;
        float decay;
        float level = 0;
    };

    std::array<DelayLine, 4> mDiffusers{DelayLine(113), DelayLine(163), DelayLine(281), DelayLine(397)};
    std::vector<Echo> mEchoes;
};

/// The power of each moment, weighted as the ear does: deaf to rumble and keen on treble.
std::vector<double> momentPowers(const Waveform& sound)
{
    constexpr float TREBLE_EMPHASIS = 0.58f;
    ResonantFilter rumble(60);
    ResonantFilter treble(1500, 0.5);

    const size_t spacing = framesIn(MOMENT_SPACING_SECONDS);
    const size_t span = framesIn(MOMENT_SECONDS) / spacing;
    // Even an empty sound gets a few moments of power 0, so there is always a maximum to take.
    std::vector<double> powers(sound.size() / spacing + span);
    for (size_t start = 0; start < sound.size(); start += spacing) {
        double energy = 0;
        for (size_t i = start; i < std::min(start + spacing, sound.size()); ++i) {
            glm::vec2 heard = rumble.process(sound[i]).high;
            const auto split = treble.process(heard);
            heard += TREBLE_EMPHASIS * (split.high + split.band);
            energy += glm::dot(heard, heard);
        }
        // A stretch of sound counts towards each of the moments that overlap it. The sum is
        // divided by a full moment's length, so a sound shorter than that measures quieter, as if
        // silence filled the rest.
        for (size_t i = 0; i < span; ++i)
            powers[start / spacing + i] += energy / double(span * spacing);
    }
    return powers;
}

double loudnessOf(double power)
{
    constexpr double CALIBRATION = -0.7;
    // The floor keeps the logarithm of silence finite, at about -150.7.
    return CALIBRATION + 10 * std::log10(power + NOISE_FLOOR);
}

} // namespace

// Only the coefficient changes and the filter's memory stays, so it can be retuned between frames.
// The frequency must be below half the sample rate, where the tangent runs off to infinity.
void ResonantFilter::tune(double hertz)
{
    mCutoff = float(std::tan(std::numbers::pi * hertz / BAKED_SAMPLE_RATE));
}

ResonantFilter::Outputs ResonantFilter::process(glm::vec2 input)
{
    const float feedback = mDamping + mCutoff;
    // Solves for this frame's high output directly, though low and band depend on it in turn, so
    // there is no delay inside the loop. A steady input settles with low equal to it and the
    // others near 0.
    const glm::vec2 high = (input + NOISE_FLOOR - feedback * mBand - mLow) / (1 + mCutoff * feedback);
    const glm::vec2 band = mCutoff * high + mBand;
    const glm::vec2 low = mCutoff * band + mLow;
    // What is kept is the state of the two integrators, half a step beyond the outputs, and not
    // the outputs themselves.
    mBand = band + mCutoff * high + NOISE_FLOOR;
    mLow = low + mCutoff * band;
    return {low, band, high};
}

void cutBelow(Waveform& sound, double hertz)
{
    ResonantFilter filter(hertz);
    for (glm::vec2& frame : sound)
        frame = filter.process(frame).high;
}

void cutAbove(Waveform& sound, double hertz)
{
    ResonantFilter filter(hertz);
    for (glm::vec2& frame : sound)
        frame = filter.process(frame).low;
}

void brighten(Waveform& sound, double hertz, double amount)
{
    ResonantFilter filter(hertz);
    for (glm::vec2& frame : sound) {
        const auto split = filter.process(frame);
        // Far above the frequency the high part is nearly the sound itself, so an amount of 1
        // about doubles it.
        frame += float(amount) * (split.high + split.band);
    }
}

Waveform reverberation(const Waveform& sound, double seconds)
{
    constexpr double MUD_HERTZ = 180;
    Waveform answer = sound;
    // The silence added here gives the echoes time to ring out after the sound has ended.
    answer.resize(sound.size() + framesIn(seconds), glm::vec2(0));
    cutBelow(answer, MUD_HERTZ);
    Room room(seconds);
    for (glm::vec2& frame : answer)
        frame = room.process(frame);
    return answer;
}

double sustainedLoudness(const Waveform& sound)
{
    std::vector<double> powers = momentPowers(sound);
    // The loudest moment always stays, so the division below never meets an empty list. Of powers
    // 1, 0.5 and 0.02 the last is dropped, and the mean is 0.75.
    std::erase_if(powers,
                  [least = REST_POWER * std::ranges::max(powers)](double power) { return power < least; });
    return loudnessOf(std::accumulate(powers.begin(), powers.end(), 0.0) / double(powers.size()));
}

double momentaryLoudness(const Waveform& sound)
{
    return loudnessOf(std::ranges::max(momentPowers(sound)));
}

} // namespace plinkaroo
