#pragma once

#include "bake/sound/Waveform.h"

namespace plinkaroo {

/// A two-pole filter that stays stable while it is retuned.
class ResonantFilter {
public:
    static constexpr double FLAT = 0.707;

    struct Outputs {
        glm::vec2 low, band, high;
    };

    explicit ResonantFilter(double hertz, double quality = FLAT) : mDamping(float(1 / quality))
    {
        tune(hertz);
    }

    void tune(double hertz);
    Outputs process(glm::vec2 input);

private:
    float mDamping;
    float mCutoff = 0;
    glm::vec2 mBand{0};
    glm::vec2 mLow{0};
};

void cutBelow(Waveform& sound, double hertz);
void cutAbove(Waveform& sound, double hertz);

/// Adds this many times the sound's own treble to it.
void brighten(Waveform& sound, double hertz, double amount);

/// What a room answers to a sound, without the sound itself, and about as loud. It dies away in `seconds`.
Waveform reverberation(const Waveform& sound, double seconds);

/// How loud a sound seems while it is heard, rests left out; close to LUFS.
double sustainedLoudness(const Waveform& sound);

/// How loud a sound's loudest moment seems, on the same scale.
double momentaryLoudness(const Waveform& sound);

} // namespace plinkaroo
