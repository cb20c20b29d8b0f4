/*
 * Renders a named sound: every recipe of the file goes into a table, the layers of the chosen one
 * are mixed, and the result is set to its loudness. Each layer becomes a waveform of its own and
 * is measured before it is placed, so that layers of different kinds can be balanced. A layer that
 * uses another sound mixes that recipe in turn, which ends because a recipe can only use sounds
 * defined before it. Layer kinds and option names are checked for the whole file, even in sounds
 * that were not asked for.
 */
#include "bake/sound/Recipe.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Instrument.h"
#include "bake/sound/Notation.h"
#include "bake/sound/Speech.h"
#include "bake/sound/Synthesis.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace plinkaroo {

namespace {

constexpr double RUMBLE_HERTZ = 60;
/// The game plays several effects at once, over the music, without turning any down.
constexpr double PEAK_CEILING = -6;

/// The options of each kind of layer, besides those that place it in the mix.
const std::map<std::string, std::string> LAYER_OPTIONS{
    {"tone", "pitch glide length attack overtones wobble rate"},
    {"noise", "pitch glide length attack focus grains seed"},
    {"notes", "step gate"},
    {"speech", "voice pace height range shift"},
    {"use", "shift every fade spread"}};

struct Recipe {
    Statement heading;
    std::vector<Statement> layers;
};

std::map<std::string, Recipe> readRecipes(const std::filesystem::path& file)
{
    std::map<std::string, Recipe> recipes;
    Recipe* recipe = nullptr;
    for (const Statement& statement : readStatements(file)) {
        if (statement.is("sound")) {
            statement.allowOptions("loudness room decay limit");
            recipe = &define(recipes, statement.word(0), {statement});
            continue;
        }
        // The lookup also rejects an unknown kind of layer, which lets renderLayer take whatever
        // it does not recognise for a 'use'.
        statement.allowOptions("at gain pan " + lookUp(LAYER_OPTIONS, statement.keyword(), "layer"));
        if (!recipe)
            statement.keyword().fail("a layer must follow a 'sound'");
        // Only finished sounds can be used, which rules out circles.
        if (statement.is("use") && &lookUp(recipes, statement.word(0), "sound") == recipe)
            statement.keyword().fail("a sound cannot use itself");
        recipe->layers.push_back(statement);
    }
    return recipes;
}

Waveform playNotes(const Statement& layer)
{
    const double step = layer.number("step", 0.1, 0.005, 4);
    const double gate = layer.number("gate", 1, 0.1, 50);
    std::vector<PlayedNote> notes;
    // Word 0 is the instrument, so the notes start at word 1. With step=0.1 and gate=1.5, a note
    // of length 1 at step 2 sounds from 0.2 to 0.35 seconds.
    for (const WrittenNote& note : readNotes(layer.words(1)).notes)
        notes.push_back(
            {keyOf(note.pitch), note.velocity, note.start * step, (note.start + note.length * gate) * step});
    return Instrument(layer.word(0)).play(notes);
}

/// Damps whatever rings on, over the last part of the time allowed.
void endWithin(Waveform& sound, size_t frames)
{
    constexpr double DAMPED_SHARE = 0.45;
    sound.resize(std::min(sound.size(), frames));
    for (size_t i = 0; i < sound.size(); ++i) {
        // With 1000 frames allowed, the first 550 are left alone, frame 775 is halved and the last
        // ones approach zero. A sound that ends within the first 55% is unchanged.
        const double left = std::min(1.0, double(frames - i) / (DAMPED_SHARE * double(frames)));
        sound[i] *= float(left * left * (3 - 2 * left));
    }
}

class RecipeRenderer {
public:
    explicit RecipeRenderer(const SoundRequest& request)
        : mRequest(request), mRecipes(readRecipes(request.source))
    {}

    Waveform render() const
    {
        if (!mRecipes.contains(mRequest.name))
            throw Error(mRequest.source.string() + ": has no sound '" + mRequest.name + "'");
        const Recipe& recipe = mRecipes.at(mRequest.name);
        Waveform sound = mix(recipe);
        const double loudness = recipe.heading.number("loudness", -20, -60, -10);
        // The smaller gain is used, so a sound with sharp peaks can end up quieter than its
        // heading asks.
        amplify(sound,
                std::min(gainOf(loudness - momentaryLoudness(sound)), gainOf(PEAK_CEILING) / peakOf(sound)));
        return sound;
    }

private:
    Waveform mix(const Recipe& recipe) const
    {
        Waveform sound;
        for (const Statement& layer : recipe.layers) {
            const Waveform part = renderLayer(layer);
            // Taking off the part's own loudness makes the gain a level within the mix: at 0, a
            // loud layer and a faint one are placed equally loud.
            mixInto(sound, part, gainOf(layer.number("gain", 0, -60, 20) - momentaryLoudness(part)),
                    layer.number("pan", 0, -1, 1), layer.number("at", 0, 0, 10));
        }
        const Statement& heading = recipe.heading;
        if (peakOf(sound) == 0)
            heading.keyword().fail("the sound is silent");
        // The reverberation is added ahead of the limit, so that its tail is damped too.
        mixInto(sound, reverberation(sound, heading.number("decay", 0.5, 0.1, 4)),
                heading.number("room", 0, 0, 2));
        cutBelow(sound, RUMBLE_HERTZ);
        endWithin(sound, framesIn(heading.number("limit", 10, 0.02, 10)));
        trimSilence(sound);
        return sound;
    }

    Waveform renderLayer(const Statement& layer) const
    {
        if (layer.is("tone"))
            return synthesiseTone(layer);
        if (layer.is("noise"))
            return synthesiseNoise(layer);
        if (layer.is("notes"))
            return playNotes(layer);
        if (layer.is("speech"))
            return synthesiseSpeech(layer, mRequest.language, mRequest.spokenText);
        return repeatSound(layer);
    }

    /// Once for each shift, from side to side.
    Waveform repeatSound(const Statement& layer) const
    {
        // This calls mix and not render, so the other sound keeps its room, decay and limit, but
        // its loudness option has no effect here.
        const Waveform original = mix(mRecipes.at(layer.word(0).text));
        const double every = layer.number("every", 0, 0, 4);
        const double fade = layer.number("fade", 0, -12, 12);
        double pan = layer.number("spread", 0, -1, 1);
        Waveform sound;
        int count = 0;
        for (const SourceWord& shift : layer.option("shift").value_or(SourceWord{"0"}).pieces(',')) {
            // With shift=0,12 every=0.1 fade=3 spread=0.5, the first copy has speed 1 and pan 0.5
            // at time 0; the second has speed 2 and pan -0.5, starts 0.1 seconds in and is 3
            // decibels down.
            const double speed = std::exp2(shift.number(-36, 36) / OCTAVE);
            mixInto(sound, atSpeed(original, speed), gainOf(-fade * count), pan, every * count);
            pan = -pan;
            ++count;
        }
        return sound;
    }

    // Held by reference, so the request must outlive the renderer.
    const SoundRequest& mRequest;
    std::map<std::string, Recipe> mRecipes;
};

} // namespace

Waveform renderRecipe(const SoundRequest& request)
{
    return RecipeRenderer(request).render();
}

} // namespace plinkaroo
