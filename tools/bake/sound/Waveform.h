#pragma once

#include <glm/vec2.hpp>

#include <cmath>
#include <random>
#include <vector>

namespace plinkaroo {

constexpr int BAKED_SAMPLE_RATE = 44100;

/// Stereo frames, left in x and right in y, with full scale at 1.
using Waveform = std::vector<glm::vec2>;

inline size_t framesIn(double seconds)
{
    return size_t(std::lround(seconds * BAKED_SAMPLE_RATE));
}

inline double gainOf(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

/// The same numbers from -1 to 1 on every run and with every standard library.
class SeededNoise {
public:
    explicit SeededNoise(unsigned seed) : mEngine(seed) {}

    double next() { return 2.0 * double(mEngine()) / double(std::mt19937::max()) - 1; }

private:
    std::mt19937 mEngine;
};

/// Adds a sound to a mix, which grows as needed. `pan` runs from -1 (left) to 1 (right).
void mixInto(Waveform& mix, const Waveform& sound, double gain, double pan = 0, double startSeconds = 0);

void amplify(Waveform& sound, double gain);
double peakOf(const Waveform& sound);

/// Plays a sound faster and higher, or slower and lower, like a tape.
Waveform atSpeed(const Waveform& sound, double speed);

/// Cuts off the inaudible start and end, and fades the cuts.
void trimSilence(Waveform& sound);

/// Makes a loop of exactly this length: whatever rings on past the end is laid over the start.
void foldIntoLoop(Waveform& sound, size_t frames);

} // namespace plinkaroo
