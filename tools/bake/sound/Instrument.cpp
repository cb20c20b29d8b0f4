/*
 * Plays notes through FluidSynth. The notes become key events in order of time, and the sound is
 * rendered up to each event's frame before the event is sent, so the length of the sound so far
 * serves as the clock. Each call of play() sets up a synthesiser of its own, so nothing rings over
 * from one call to the next.
 */
#include "bake/sound/Instrument.h"

#include "engine/core/Error.h"

#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace plinkaroo {

namespace {

constexpr int PROGRAMS_PER_BANK = 128;
constexpr int DRUM_BANK = 128;
constexpr int CHANNEL = 0;
constexpr double RELEASE_SECONDS = 2.5;

// Each number is bank * 128 + program, which the synthesiser takes apart again. Drums are 128 *
// 128 = 16384, so bank 128 and program 0.
const std::map<std::string, int> PRESETS{
    {"electric_piano", 4}, {"celesta", 8},       {"glockenspiel", 9},
    {"music_box", 10},     {"vibraphone", 11},   {"marimba", 12},
    {"xylophone", 13},     {"guitar", 24},       {"bass", 32},
    {"pizzicato", 45},     {"harp", 46},         {"timpani", 47},
    {"strings", 48},       {"slow_strings", 49}, {"trumpet", 56},
    {"horn", 60},          {"oboe", 68},         {"bassoon", 70},
    {"clarinet", 71},      {"flute", 73},        {"drums", DRUM_BANK* PROGRAMS_PER_BANK}};

/// A key going down, or with velocity 0 coming up.
struct KeyEvent {
    // The order of the members is the order of sorting. At the same frame, velocity 0 comes first,
    // so a key is released before it is struck again. A note must therefore last at least a frame,
    // or its release would come before its press.
    size_t frame;
    int velocity;
    int key;

    auto operator<=>(const KeyEvent&) const = default;
};

std::vector<KeyEvent> eventsOf(const std::vector<PlayedNote>& notes)
{
    std::vector<KeyEvent> events;
    for (const PlayedNote& note : notes) {
        events.push_back({framesIn(note.start), note.velocity, note.key});
        events.push_back({framesIn(note.end), 0, note.key});
    }
    std::ranges::sort(events);
    return events;
}

class Synthesiser {
public:
    explicit Synthesiser(int preset)
    {
        // The library sets up its tables, unguarded, when it is first used.
        static std::mutex creation;
        // Shared by all synthesisers and held until the bank is loaded.
        std::unique_lock lock(creation);
        mSettings.reset(new_fluid_settings());
        // The settings must be made before the synthesiser is created from them.
        fluid_settings_setnum(mSettings.get(), "synth.sample-rate", BAKED_SAMPLE_RATE);
        // Decoding the whole bank takes many seconds.
        fluid_settings_setint(mSettings.get(), "synth.dynamic-sample-loading", 1);
        for (const char* unwanted : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"})
            fluid_settings_setint(mSettings.get(), unwanted, 0);
        mSynth.reset(new_fluid_synth(mSettings.get()));
        const int bank = fluid_synth_sfload(mSynth.get(), INSTRUMENT_BANK, 0);
        lock.unlock();

        // The result of loading isn't checked on its own: after a failed load, selecting from the
        // bank fails too and ends up here.
        if (fluid_synth_program_select(mSynth.get(), CHANNEL, bank, preset / PROGRAMS_PER_BANK,
                                       preset % PROGRAMS_PER_BANK) != FLUID_OK)
            throw Error(INSTRUMENT_BANK ": cannot be loaded");
    }

    void send(const KeyEvent& event)
    {
        // A note that rings into the next one of its key must not end that one too.
        if (event.velocity > 0) {
            ++mPresses[event.key];
            fluid_synth_noteon(mSynth.get(), CHANNEL, event.key, event.velocity);
        } else if (--mPresses[event.key] == 0) {
            // Only the last release counts. If two notes of a key overlap, the first release takes
            // the count from 2 to 1 and the key sounds on.
            fluid_synth_noteoff(mSynth.get(), CHANNEL, event.key);
        }
    }

    void renderUpTo(size_t frame, Waveform& sound)
    {
        const size_t start = sound.size();
        // Nothing to render for further events at the same frame, as in a chord, or for one at
        // frame 0.
        if (frame <= start)
            return;
        sound.resize(frame);
        // Left and right are written in turns, each with a stride of 2, straight into the frames.
        // That needs a frame to be just two floats.
        fluid_synth_write_float(mSynth.get(), int(frame - start), &sound[start], 0, 2, &sound[start], 1, 2);
    }

private:
    // Declared before the synthesiser, so that it is destroyed after it, as the synthesiser still
    // uses the settings.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> mSettings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> mSynth{nullptr, delete_fluid_synth};
    std::map<int, int> mPresses;
};

} // namespace

Instrument::Instrument(const SourceWord& name) : mPreset(lookUp(PRESETS, name, "instrument")) {}

Waveform Instrument::play(const std::vector<PlayedNote>& notes) const
{
    Synthesiser synthesiser(mPreset);
    Waveform sound;
    for (const KeyEvent& event : eventsOf(notes)) {
        synthesiser.renderUpTo(event.frame, sound);
        synthesiser.send(event);
    }
    // Without notes this is all there is: 2.5 seconds of silence.
    synthesiser.renderUpTo(sound.size() + framesIn(RELEASE_SECONDS), sound);
    return sound;
}

} // namespace plinkaroo
