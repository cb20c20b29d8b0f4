#include "bake/sound/Speech.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Notation.h"

#include <cstdint>
#include <cstdio>

namespace plinkaroo {

namespace {

constexpr double SPOKEN_SAMPLE_RATE = 22050;
constexpr double BOOM_HERTZ = 170;
constexpr double PRESENCE_HERTZ = 2500;
constexpr double PRESENCE = 0.7;
constexpr double HISS_HERTZ = 8500;

std::string shellWord(const std::string& text)
{
    std::string word = "'";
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
    return pclose(pipe) == 0 ? sound : Waveform();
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
    Waveform sound = atSpeed(spoken, lift * SPOKEN_SAMPLE_RATE / BAKED_SAMPLE_RATE);
    cutBelow(sound, BOOM_HERTZ);
    brighten(sound, PRESENCE_HERTZ, PRESENCE);
    cutAbove(sound, HISS_HERTZ);
    trimSilence(sound);
    return sound;
}

} // namespace plinkaroo
