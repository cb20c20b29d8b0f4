/*
 * Makes the tone and noise layers of a recipe frame by frame. In both, an envelope sets the length
 * and the level over time, and a glide sets the pitch as a key, which may be fractional and is
 * turned into hertz for each frame. A tone adds up sine waves at multiples of that pitch, while
 * noise sends random samples through filters tuned to it.
 */
#include "bake/sound/Synthesis.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Notation.h"

#include <algorithm>
#include <numbers>

namespace plinkaroo {

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double HIGHEST_HERTZ = 16000;

double secondsAt(size_t frame)
{
    return double(frame) / BAKED_SAMPLE_RATE;
}

double hertzOf(double key)
{
    constexpr double CONCERT_A_KEY = 69;
    constexpr double CONCERT_A_HERTZ = 440;
    // Key 60 gives 440 * 2^(-9/12), about 261.6 hertz.
    return CONCERT_A_HERTZ * std::exp2((key - CONCERT_A_KEY) / OCTAVE);
}

/// A smooth rise, then a natural decay that ends in silence.
class Envelope {
public:
    explicit Envelope(const Statement& layer)
        : mLength(layer.requiredOption("length").number(0.01, 10)),
          mAttack(layer.number("attack", 0.003, 0.001, mLength * 0.95))
    {}

    double length() const { return mLength; }

    /// `haste` above 1 makes it decay sooner.
    double at(double seconds, double haste = 1) const
    {
        constexpr double STEEPNESS = 3.5;
        if (seconds < mAttack)
            return (1 - std::cos(std::numbers::pi * seconds / mAttack)) / 2;
        // Halfway through the decay the level is exp(-1.75) * 0.75, about 0.13. The squared term
        // brings it to exactly zero at the full length; past that it would turn negative.
        const double progress = (seconds - mAttack) / (mLength - mAttack);
        return std::exp(-STEEPNESS * haste * progress) * (1 - progress * progress);
    }

private:
    // Must be declared ahead of mAttack, whose upper bound is computed from it. That bound of 95%
    // keeps the time left for the decay above zero.
    double mLength;
    double mAttack;
};

/// A pitch that passes through the notes of "c4>g5>c5" and stays on the last.
class Glide {
public:
    Glide(const Statement& layer, double length) : mSeconds(layer.number("glide", length, 0.001, 10))
    {
        for (const SourceWord& note : layer.requiredOption("pitch").pieces('>'))
            mKeys.push_back(keyOf(note));
    }

    double keyAt(double seconds) const
    {
        const size_t last = mKeys.size() - 1;
        // For "c4>g5>c5" with glide=0.4, the position at 0.1 seconds is 0.25 * 2 = 0.5, halfway
        // from key 60 to 79. Moving through keys and not hertz makes the glide sound even.
        const double position = std::min(seconds / mSeconds, 1.0) * double(last);
        const auto from = size_t(position);
        return std::lerp(mKeys[from], mKeys[std::min(from + 1, last)], position - double(from));
    }

private:
    double mSeconds;
    std::vector<double> mKeys;
};

struct Partial {
    double ratio;
    double gain;
};

std::vector<Partial> partialsOf(const Statement& layer)
{
    std::vector<Partial> partials{{1, 1}};
    if (const auto overtones = layer.option("overtones")) {
        for (const SourceWord& overtone : overtones->pieces(',')) {
            const SourceWords sides = overtone.pieces(':');
            if (sides.size() != 2)
                overtone.fail("an overtone is written ratio:decibels");
            partials.push_back({sides[0].number(1, 32), gainOf(sides[1].number(-60, 20))});
        }
    }
    return partials;
}

} // namespace

Waveform synthesiseTone(const Statement& layer)
{
    const Envelope envelope(layer);
    const Glide glide(layer, envelope.length());
    const std::vector<Partial> partials = partialsOf(layer);
    const double wobble = layer.number("wobble", 0, 0, 24);
    const double wobbleRate = layer.number("rate", 16, 0, 200);

    Waveform sound(framesIn(envelope.length()));
    // Summed up frame by frame, so that a changing pitch bends the wave without a jump. It is not
    // wrapped at a full turn, because a partial with a ratio such as 1.5 would jump there.
    double phase = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double time = secondsAt(i);
        // The wobble settles like a spring's, so that the note ends in tune.
        const double bend = wobble * envelope.at(time) * std::sin(TURN * wobbleRate * time);
        const double hertz = hertzOf(glide.keyAt(time) + bend);
        double sample = 0;
        // A partial is left out while it lies at or above the highest frequency. One with ratio 4
        // decays twice as fast as the fundamental, since its haste is 2.
        for (const Partial& partial : partials)
            if (hertz * partial.ratio < HIGHEST_HERTZ)
                sample += partial.gain * envelope.at(time, std::sqrt(partial.ratio)) *
                          std::sin(phase * partial.ratio);
        sound[i] = glm::vec2(float(sample));
        phase += TURN * hertz / BAKED_SAMPLE_RATE;
    }
    return sound;
}

Waveform synthesiseNoise(const Statement& layer)
{
    constexpr double GRAIN_DECAY = 0.992;
    constexpr double STEREO_WIDTH = 0.4;

    const Envelope envelope(layer);
    const Glide glide(layer, envelope.length());
    // A chance for each frame: grains=441 gives 441 / 44100 = 0.01.
    const double grainChance = layer.number("grains", 0, 0, 5000) / BAKED_SAMPLE_RATE;
    SeededNoise noise(unsigned(layer.number("seed", 1, 0, 1e6)));
    ResonantFilter filter(hertzOf(glide.keyAt(0)), layer.number("focus", 1.5, 0.5, 50));
    // One band filter alone lets through enough treble to hiss.
    ResonantFilter softener(HIGHEST_HERTZ);

    Waveform sound(framesIn(envelope.length()));
    double grain = 1;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double time = secondsAt(i);
        // A new grain starts at a random level and loses 0.8% a frame, which halves it in about 86
        // frames. Without grains the factor stays at 1 and the noise is steady.
        if (grainChance > 0)
            grain = std::abs(noise.next()) < grainChance ? std::abs(noise.next()) : grain * GRAIN_DECAY;
        const double middle = noise.next();
        const double side = STEREO_WIDTH * noise.next();
        const double hertz = hertzOf(glide.keyAt(time));
        filter.tune(hertz);
        softener.tune(std::min(2 * hertz, HIGHEST_HERTZ));
        const glm::vec2 band = filter.process(glm::vec2(middle + side, middle - side) * float(grain)).band;
        // The envelope comes after the filters, so that their ringing fades out with the sound.
        sound[i] = softener.process(band).low * float(envelope.at(time));
    }
    return sound;
}

} // namespace plinkaroo
