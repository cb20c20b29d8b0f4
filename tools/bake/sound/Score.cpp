/*
 * Turns a written score into a looping piece of music in two stages. The reader takes statements
 * in order: definitions fill tables, a section collects its chords and parts, and only a play
 * statement turns those parts into timed notes on the tracks. Names must be defined before they
 * are looked up, which for the words of a part is when its section is played. Rendering then plays
 * each track, balances it by its measured loudness, adds one shared hall and folds the result to
 * the length of the piece.
 */
#include "bake/sound/Score.h"

#include "bake/sound/Acoustics.h"
#include "bake/sound/Notation.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace plinkaroo {

namespace {

constexpr int STEPS_PER_BEAT = 2;
constexpr double HALL_SECONDS = 1.9;
constexpr double RUMBLE_HERTZ = 38;
/// The bank is dull when it is played softly.
constexpr double AIR_HERTZ = 3000;
constexpr double AIR = 0.35;

/// How far a player strays from what is written.
constexpr double TIMING_SPREAD_SECONDS = 0.004;
constexpr double VELOCITY_SPREAD = 4;

int keyAtOrAbove(int lowest, int pitchClass)
{
    // From a lowest key of 65 and pitch class 0, the distance is (0 - 5 + 12) % 12 = 7, so the key
    // is 72. Adding the octave keeps a negative difference from leaving a negative remainder.
    return lowest + (pitchClass - lowest % OCTAVE + OCTAVE) % OCTAVE;
}

/// Pitch classes.
struct Chord {
    int bass = 0;
    int alternateBass = 0;
    std::vector<int> tones;

    /// Counting upwards from a fixed key makes the voices move as little as they can from chord to chord.
    int toneAbove(int lowest, size_t index) const
    {
        // For tones 0, 4 and 7 from key 64 the sorted keys are 64, 67 and 72, so index 0 gives 64
        // and index 3 starts over an octave up at 76. There must be at least one tone, which
        // words(3) in readChord ensures.
        std::vector<int> keys;
        for (const int tone : tones)
            keys.push_back(keyAtOrAbove(lowest, tone));
        std::ranges::sort(keys);
        return keys[index % keys.size()] + OCTAVE * int(index / keys.size());
    }
};

/// How a track turns what is written into what is played.
struct Manner {
    int lowest = 0;
    double gate = 1;
    // Seconds by which each further note of a chord lags the one before.
    double strum = 0;
};

// The pointers lead into the reader's chord table, whose entries do not move as it grows, and into
// the statements given to read, which must stay alive until the last play. The size of the harmony
// is the section's length in steps.
struct Section {
    /// The chord at each step.
    std::vector<const Chord*> harmony;
    std::vector<const Statement*> parts;
};

class ScoreReader {
public:
    Score read(const std::vector<Statement>& statements)
    {
        for (const Statement& statement : statements)
            read(statement);
        return std::move(mScore);
    }

private:
    void read(const Statement& statement)
    {
        if (statement.is("piece"))
            return readPiece(statement);
        if (statement.is("track"))
            return readTrack(statement);
        // A part is only stored here, and its notes are read each time the section is played. It
        // must return ahead of the option check below, because playPart allows it an option.
        if (mManners.contains(statement.keyword().text) && mSection)
            return mSection->parts.push_back(&statement);

        statement.allowOptions("");
        if (statement.is("chord"))
            readChord(statement);
        else if (statement.is("drum"))
            define(mDrums, statement.word(0), int(statement.word(1).number(0, 127)));
        else if (statement.is("phrase"))
            define(mPhrases, statement.word(0), withPhrases(statement.words(1)));
        else if (statement.is("section"))
            readSection(statement);
        else if (statement.is("play"))
            for (const SourceWord& name : statement.words())
                play(lookUp(mSections, name, "section"));
        else
            statement.keyword().fail("'" + statement.keyword().text +
                                     "' is no keyword, nor a track in a section");
    }

    void readPiece(const Statement& piece)
    {
        piece.allowOptions("tempo beats swing loudness");
        // At tempo=120 a beat lasts 0.5 seconds, and beats=3 makes bars of 6 steps. Sections are
        // divided into bars as they are read, so the beats count only for sections further down.
        mBeatSeconds = 60 / piece.number("tempo", 120, 30, 300);
        mStepsPerBar = STEPS_PER_BEAT * int(piece.number("beats", 4, 1, 12));
        mSwing = piece.number("swing", 0.5, 0.5, 0.75);
        mScore.loudness = piece.number("loudness", -24, -60, -10);
    }

    void readTrack(const Statement& track)
    {
        track.allowOptions("level pan room from gate strum");
        const auto lowest = track.option("from");
        define(mScore.tracks, track.word(0),
               {Instrument(track.word(1)), track.number("level", 0, -60, 20), track.number("pan", 0, -1, 1),
                track.number("room", 0.3, 0, 2)});
        define(mManners, track.word(0),
               {keyOf(lowest.value_or(SourceWord{"c4"})), track.number("gate", 0.95, 0.1, 8),
                track.number("strum", 0, 0, 0.03)});
    }

    void readChord(const Statement& statement)
    {
        Chord chord{pitchClassOf(statement.word(1)), pitchClassOf(statement.word(2))};
        for (const SourceWord& tone : statement.words(3))
            chord.tones.push_back(pitchClassOf(tone));
        define(mChords, statement.word(0), chord);
    }

    void readSection(const Statement& statement)
    {
        mSection = &define(mSections, statement.word(0), {});
        for (const SourceWords& bar : splitIntoBars(withPhrases(statement.words(1)))) {
            // In a bar of 8 steps two chords last 4 steps each, while three fail because 8 % 3 is
            // not 0.
            if (mStepsPerBar % bar.size() != 0)
                bar.back().fail("the chords do not share the bar evenly");
            for (const SourceWord& name : bar)
                mSection->harmony.insert(mSection->harmony.end(), mStepsPerBar / bar.size(),
                                         &lookUp(mChords, name, "chord"));
        }
    }

    SourceWords withPhrases(const SourceWords& words) const
    {
        SourceWords result;
        for (const SourceWord& word : words) {
            if (!word.text.starts_with('@')) {
                result.push_back(word);
                continue;
            }
            // The words keep the place where the phrase was written, while the added bar line
            // takes the place of its use. Phrases are expanded when they are defined, so one can
            // only contain earlier ones.
            const SourceWords& phrase = lookUp(mPhrases, {word.text.substr(1), word.place}, "phrase");
            result.insert(result.end(), phrase.begin(), phrase.end());
            result.push_back({"|", word.place});
        }
        return result;
    }

    void play(const Section& section)
    {
        for (const Statement* part : section.parts)
            playPart(*part, section);
        // Moved on only after the last part, so that all parts of a section start together.
        // secondsAt(0) is then the end of this section.
        mStepsPlayed += int(section.harmony.size());
        mScore.seconds = secondsAt(0);
    }

    void playPart(const Statement& part, const Section& section)
    {
        part.allowOptions("octave");
        const int shift = OCTAVE * int(part.number("octave", 0, -2, 2));
        const NoteLine line = readNotes(withPhrases(part.words()), mStepsPerBar);
        const int steps = int(section.harmony.size());
        if (line.steps == 0 || steps % line.steps != 0)
            part.keyword().fail("the part does not fit its section a whole number of times");

        const Manner& manner = mManners.at(part.keyword().text);
        std::vector<PlayedNote>& played = mScore.tracks.at(part.keyword().text).notes;
        for (int repeat = 0; repeat < steps; repeat += line.steps) {
            int string = 0;
            for (size_t i = 0; i < line.notes.size(); ++i) {
                const WrittenNote& note = line.notes[i];
                // Counts the notes that share a start: with strum=0.02 the third note of a chord
                // comes 0.04 seconds late. The lag goes onto both ends, so a note moves without
                // changing its length.
                string = i > 0 && line.notes[i - 1].start == note.start ? string + 1 : 0;
                const double step = repeat + note.start;
                const double lag = string * manner.strum + TIMING_SPREAD_SECONDS * (1 + mWhim.next());
                // The chord is the one at the step where the note begins, so a note held across a
                // change of chord keeps its key.
                played.push_back({shift + keyFor(note.pitch, *section.harmony[size_t(step)], manner),
                                  note.velocity + int(VELOCITY_SPREAD * mWhim.next()), secondsAt(step) + lag,
                                  secondsAt(step + note.length * manner.gate) + lag});
            }
        }
    }

    int keyFor(const SourceWord& pitch, const Chord& chord, const Manner& manner) const
    {
        const std::string& text = pitch.text;
        if (text == "B" || text == "A")
            return keyAtOrAbove(manner.lowest, text == "B" ? chord.bass : chord.alternateBass);
        // On a chord of three tones, "5" has index 4, which is the second tone an octave higher.
        if (text.size() == 1 && text >= "1" && text <= "9")
            return chord.toneAbove(manner.lowest, size_t(text[0] - '1'));
        return mDrums.contains(text) ? mDrums.at(text) : keyOf(pitch);
    }

    /// Of a step in the section being played. Swing lengthens the first half of every beat.
    double secondsAt(double step) const
    {
        double beat = 0;
        // With swing=0.6 and beats of 0.5 seconds, step 3 lies 1.5 beats in. Its half beat becomes
        // 0.6, which gives 1.6 * 0.5 = 0.8 seconds instead of 0.75.
        const double part = std::modf((mStepsPlayed + step) / STEPS_PER_BEAT, &beat);
        const double swung = part < 0.5 ? 2 * part * mSwing : std::lerp(mSwing, 1.0, 2 * part - 1);
        return (beat + swung) * mBeatSeconds;
    }

    // This and the next three values equal the defaults in readPiece, and hold for a score without
    // a piece statement.
    Score mScore{.loudness = -24};
    double mBeatSeconds = 0.5;
    int mStepsPerBar = 4 * STEPS_PER_BEAT;
    double mSwing = 0.5;

    std::map<std::string, Manner> mManners;
    std::map<std::string, Chord> mChords;
    std::map<std::string, int> mDrums;
    std::map<std::string, SourceWords> mPhrases;
    std::map<std::string, Section> mSections;
    Section* mSection = nullptr;

    int mStepsPlayed = 0;
    SeededNoise mWhim{1};
};

} // namespace

Score readScore(const std::filesystem::path& file)
{
    // The temporary list of statements lives until this whole expression ends, as the pointers
    // kept in the sections require.
    Score score = ScoreReader().read(readStatements(file));
    std::erase_if(score.tracks, [](const auto& track) { return track.second.notes.empty(); });
    if (score.tracks.empty())
        throw Error(file.string() + ": nothing is played");
    return score;
}

Waveform renderScore(const Score& score)
{
    Waveform mix;
    Waveform intoHall;
    for (const auto& [name, track] : score.tracks) {
        const Waveform sound = track.instrument.play(track.notes);
        // The bank's instruments differ widely in level, so each is measured before it is placed.
        const double gain = gainOf(track.level - sustainedLoudness(sound));
        mixInto(mix, sound, gain, track.pan);
        mixInto(intoHall, sound, gain * track.room);
    }
    mixInto(mix, reverberation(intoHall, HALL_SECONDS), 1);
    cutBelow(mix, RUMBLE_HERTZ);
    brighten(mix, AIR_HERTZ, AIR);
    // Folding follows the hall, so that reverberation past the end gets into the loop too.
    // Loudness is measured last, on the finished loop.
    foldIntoLoop(mix, framesIn(score.seconds));
    amplify(mix, gainOf(score.loudness - sustainedLoudness(mix)));
    return mix;
}

} // namespace plinkaroo
