// Speaks one text to standard output as 16-bit mono samples at 22,050 Hz. This is a program of its own
// because eSpeak NG carries state from one text to the next and changes its process's locale.

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SAMPLE_RATE = 22050;

enum Argument { VOICE = 1, WORDS_PER_MINUTE, PITCH, RANGE, TEXT, ARGUMENT_COUNT };

int writeSamples(short* samples, int count, espeak_EVENT*)
{
    if (samples)
        std::fwrite(samples, sizeof *samples, count, stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != ARGUMENT_COUNT) {
        std::fputs("usage: plinkaroo_speak VOICE WORDS_PER_MINUTE PITCH RANGE TEXT\n", stderr);
        return EXIT_FAILURE;
    }
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) != SAMPLE_RATE ||
        espeak_SetVoiceByName(argv[VOICE]) != EE_OK)
        return EXIT_FAILURE;

    // Breath is drawn from rand(), which the library may have seeded with the time.
    std::srand(1);
    espeak_SetSynthCallback(writeSamples);
    espeak_SetParameter(espeakRATE, std::atoi(argv[WORDS_PER_MINUTE]), 0);
    espeak_SetParameter(espeakPITCH, std::atoi(argv[PITCH]), 0);
    espeak_SetParameter(espeakRANGE, std::atoi(argv[RANGE]), 0);
    const espeak_ERROR result = espeak_Synth(argv[TEXT], std::strlen(argv[TEXT]) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    return result == EE_OK ? EXIT_SUCCESS : EXIT_FAILURE;
}
