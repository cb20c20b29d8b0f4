/*
 * Speaks a text by running an external program and reading the samples it prints, then shapes the
 * voice for the mix. The sound is brought to the baked rate and pitch, filtered, evened out and
 * trimmed, in that order, so that the evening out follows the levels left after filtering.
 */
#include "bake/sound/Speech.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Notation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace plinkaroo {

namespace {

constexpr double SPOKEN_SAMPLE_RATE = 22050;
constexpr double BOOM_HERTZ = 170;
constexpr double PRESENCE_HERTZ = 2500;
constexpr double PRESENCE = 0.15;
constexpr double HISS_HERTZ = 7500;

std::string shellWord(const std::string& text)
{
    std::string word = "'";
    // Inside single quotes the shell expands nothing. A single quote in the text closes the word,
    // is escaped and opens it again: it's becomes 'it'\''s'.
    for (const char letter : text)
        word += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return word + "'";
}

/// At the speaker's own sample rate. Empty when it fails.
Waveform runSpeaker(const std::vector<std::string>& arguments)
{
    std::string command = shellWord(SPEAK_PROGRAM);
    for (const std::string& argument : arguments)
        command += " " + shellWord(argument);

    std::FILE* pipe = popen(command.c_str(), "re");
    if (!pipe)
        return {};
    Waveform sound;
    for (std::int16_t sample = 0; std::fread(&sample, sizeof sample, 1, pipe) == 1;)
        sound.emplace_back(float(sample) / INT16_MAX);
    // A failing exit discards even what was read, so that half a sentence is not baked.
    return pclose(pipe) == 0 ? sound : Waveform();
}

/// Brings up the weak syllables, which the music would otherwise swallow.
void evenOut(Waveform& sound)
{
    constexpr double STRENGTH = 0.4;
    constexpr double RELEASE_SECONDS = 0.05;
    constexpr double WEAKEST = -24;

    const double release = std::exp(-1.0 / double(framesIn(RELEASE_SECONDS)));
    std::vector<double> levels(sound.size());
    double level = 0;
    for (size_t i = 0; i < sound.size(); ++i)
        levels[i] = level = std::max(level * release, double(std::abs(sound[i].x)));

    // Going backwards lets the gain ease down ahead of each loud syllable.
    const double floor = peakOf(sound) * gainOf(WEAKEST);
    for (size_t i = sound.size(); i-- > 0;) {
        level = std::max({level * release, levels[i], floor});
        // A syllable held at 20 decibels under the loudest ends 12 under it, since 60% of the
        // difference stays. The floor limits the boost and keeps the power finite in silence,
        // provided the peak is not zero, which synthesiseSpeech checks first.
        sound[i] *= float(std::pow(level, -STRENGTH));
    }
}

} // namespace

Waveform synthesiseSpeech(const Statement& layer, const std::string& language, const std::string& text)
{
    const auto setting = [&](const char* name, double fallback, double least, double most) {
        return std::to_string(int(layer.number(name, fallback, least, most)));
    };
    const Waveform spoken =
        runSpeaker({language + "+" + layer.requiredOption("voice").text, setting("pace", 150, 80, 400),
                    setting("height", 50, 0, 99), setting("range", 50, 0, 99), text});
    if (peakOf(spoken) == 0)
        layer.keyword().fail("cannot say \"" + text + "\" in language '" + language + "'");

    const double lift = std::exp2(layer.number("shift", 0, -12, 12) / OCTAVE);
    // At shift 0 the speed is 22050 / 44100 = 0.5, which makes up for the difference in rate. A
    // shift of 12 doubles it, so a higher voice also speaks faster.
    Waveform sound = atSpeed(spoken, lift * SPOKEN_SAMPLE_RATE / BAKED_SAMPLE_RATE);
    cutBelow(sound, BOOM_HERTZ);
    brighten(sound, PRESENCE_HERTZ, PRESENCE);
    cutAbove(sound, HISS_HERTZ);
    evenOut(sound);
    trimSilence(sound);
    return sound;
}

} // namespace plinkaroo
