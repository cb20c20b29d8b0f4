/*
 * Mixes, resamples, trims and loops stereo sounds held as plain vectors of frames. The functions
 * share no state: they change the waveform they are given or return a new one. Levels are judged
 * by the louder channel and relative to the sound's own peak, so trimming does not depend on
 * overall gain.
 */
#include "bake/sound/Waveform.h"

#include <algorithm>
#include <numbers>

namespace plinkaroo {

namespace {

/// In decibels below the peak.
constexpr double AUDIBLE_START = -40;
// Lower than the starting threshold, so more of a decaying tail is kept: about 0.004 of the peak
// against 0.01.
constexpr double AUDIBLE_END = -48;
constexpr double FADE_IN_SECONDS = 0.001;
constexpr double FADE_OUT_SECONDS = 0.04;

/// Frames on either side that a resampled frame is made of.
constexpr int RESAMPLING_REACH = 8;

double magnitude(glm::vec2 frame)
{
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

double sinc(double x)
{
    return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// Ramps up from 0 in the iterator's direction, so a reverse iterator makes a fade-out. Four frames
// are scaled by 0, 0.25, 0.5 and 0.75.
template <typename Iterator>
void fadeFrom(Iterator silentEnd, size_t frames)
{
    for (size_t i = 0; i < frames; ++i)
        *silentEnd++ *= float(i) / float(frames);
}

} // namespace

void mixInto(Waveform& mix, const Waveform& sound, double gain, double pan, double startSeconds)
{
    const size_t start = framesIn(startSeconds);
    // The squares of the two gains add up to the same total at any pan, which keeps the power
    // even. A pan of 0 leaves both at `gain`; 1 gives 0 and about 1.41 times `gain`.
    const glm::vec2 gains(gain * std::sqrt(1 - pan), gain * std::sqrt(1 + pan));
    mix.resize(std::max(mix.size(), start + sound.size()), glm::vec2(0));
    for (size_t i = 0; i < sound.size(); ++i)
        mix[start + i] += sound[i] * gains;
}

void amplify(Waveform& sound, double gain)
{
    for (glm::vec2& frame : sound)
        frame *= float(gain);
}

double peakOf(const Waveform& sound)
{
    double peak = 0;
    for (const glm::vec2& frame : sound)
        peak = std::max(peak, magnitude(frame));
    return peak;
}

Waveform atSpeed(const Waveform& sound, double speed)
{
    if (speed == 1)
        return sound;

    // Speeding up raises frequencies, so those that would pass the upper limit and alias are
    // filtered out first: speed 2 keeps the lower half.
    const double bandwidth = std::min(1.0, 1 / speed);
    Waveform result(size_t(double(sound.size()) / speed), glm::vec2(0));
    for (size_t i = 0; i < result.size(); ++i) {
        const double position = double(i) * speed;
        // Position 100.25 draws on frames 93 to 108. The second sinc below is a window that falls
        // to 0 at the reach, so the cut-off there is smooth.
        const int first = std::max(0, int(position) - RESAMPLING_REACH + 1);
        const int last = std::min(int(sound.size()) - 1, int(position) + RESAMPLING_REACH);
        for (int tap = first; tap <= last; ++tap) {
            const double distance = tap - position;
            result[i] += sound[tap] *
                         float(bandwidth * sinc(distance * bandwidth) * sinc(distance / RESAMPLING_REACH));
        }
    }
    return result;
}

void trimSilence(Waveform& sound)
{
    const auto louderThan = [peak = peakOf(sound)](double decibels) {
        return [least = peak * gainOf(decibels)](glm::vec2 frame) { return magnitude(frame) > least; };
    };
    // The comparison is strict, so an all-zero sound has no louder frame and is erased whole.
    sound.erase(std::find_if(sound.rbegin(), sound.rend(), louderThan(AUDIBLE_END)).base(), sound.end());
    sound.erase(sound.begin(), std::ranges::find_if(sound, louderThan(AUDIBLE_START)));
    fadeFrom(sound.begin(), std::min(sound.size(), framesIn(FADE_IN_SECONDS)));
    // At most half the sound, so a short one is not faded out from its very start.
    fadeFrom(sound.rbegin(), std::min(sound.size() / 2, framesIn(FADE_OUT_SECONDS)));
}

void foldIntoLoop(Waveform& sound, size_t frames)
{
    // With 100 frames wanted, frame 230 is added to frame 30. Needs `frames` above 0; a sound that
    // is too short is padded with silence below.
    for (size_t i = frames; i < sound.size(); ++i)
        sound[i % frames] += sound[i];
    sound.resize(frames, glm::vec2(0));
}

} // namespace plinkaroo
