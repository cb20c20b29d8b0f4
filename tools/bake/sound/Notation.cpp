/*
 * Reads music written as words. readNotes() splits the words into bars and feeds them to one
 * NoteReader, whose dynamic, held notes and step count carry on over the bar lines. Every word but
 * a dynamic fills one step, and the pitches are stored as words, not yet checked. keyOf() and
 * pitchClassOf() turn such names into numbers and fail at the word itself.
 */
#include "bake/sound/Notation.h"

namespace plinkaroo {

namespace {

constexpr int ACCENT = 10;

// With an accent added or taken off, velocities run from 40 to 116, within MIDI's 127.
const std::map<std::string, int> DYNAMICS{{"pp", 50}, {"p", 62}, {"mp", 72},
                                          {"mf", 82}, {"f", 94}, {"ff", 106}};

/// Semitones above C, which "cb" and "b#" take beyond the octave.
std::optional<int> semitonesOf(std::string_view name)
{
    // A letter's place in the string is its semitone: c is 0, e is 4, f is 5, b is 11.
    constexpr std::string_view LETTERS = "c d ef g a b";
    const size_t letter = name.empty() ? LETTERS.npos : LETTERS.find(name[0]);
    if (letter == LETTERS.npos)
        return std::nullopt;
    const std::string_view accidental = name.substr(1);
    if (!accidental.empty() && accidental != "#" && accidental != "b")
        return std::nullopt;
    return int(letter) + (accidental == "#") - (accidental == "b");
}

class NoteReader {
public:
    void read(const SourceWord& word)
    {
        if (DYNAMICS.contains(word.text)) {
            mVelocity = DYNAMICS.at(word.text);
            return;
        }
        const SourceWords shares = word.pieces(',');
        // The shares of a step are equally long: "c4,e4" at step 3 gives notes at 3 and 3.5, each
        // half a step long.
        const double length = 1.0 / double(shares.size());
        for (size_t i = 0; i < shares.size(); ++i)
            readShare(shares[i], mLine.steps + double(i) * length, length);
        ++mLine.steps;
    }

    const NoteLine& line() const { return mLine; }

private:
    void readShare(SourceWord share, double start, double length)
    {
        if (share.text == "-") {
            // Every note of the last share grows, so a chord is held as a whole: in "c4 -,e4" the
            // c4 lasts 1.5 steps.
            for (size_t i = mFirstHeld; i < mLine.notes.size(); ++i)
                mLine.notes[i].length += length;
            return;
        }
        // Moved on before the check for a rest, so that a "-" after a rest prolongs the silence
        // and not the notes before it.
        mFirstHeld = mLine.notes.size();
        if (share.text == ".")
            return;

        // The mark is taken off before the pitches are split, so in "c4+e4!" it accents both
        // notes. The dynamic itself stays as it was.
        const int accent = share.text.ends_with('!') - share.text.ends_with('?');
        if (accent != 0)
            share.text.pop_back();
        for (const SourceWord& pitch : share.pieces('+'))
            mLine.notes.push_back({pitch, start, length, mVelocity + accent * ACCENT});
    }

    NoteLine mLine;
    size_t mFirstHeld = 0;
    int mVelocity = DYNAMICS.at("mf");
};

} // namespace

int keyOf(const SourceWord& name)
{
    const std::string_view text = name.text;
    // An empty word has no semitones, so the check below fails before it looks at the last
    // character.
    const auto semitones = semitonesOf(text.substr(0, text.size() - 1));
    if (!semitones || text.back() < '0' || text.back() > '8')
        name.fail("'" + name.text + "' is not a note");
    // The key for "a4" is (4 + 1) * 12 + 9 = 69.
    return (text.back() - '0' + 1) * OCTAVE + *semitones;
}

int pitchClassOf(const SourceWord& name)
{
    const auto semitones = semitonesOf(name.text);
    if (!semitones)
        name.fail("'" + name.text + "' is not a note without an octave");
    // The octave is added first, as the remainder of a negative number would be negative: "cb" is
    // -1 and becomes 11, "b#" is 12 and becomes 0.
    return (*semitones + OCTAVE) % OCTAVE;
}

NoteLine readNotes(const SourceWords& words, std::optional<int> stepsPerBar)
{
    NoteReader reader;
    for (const SourceWords& bar : splitIntoBars(words)) {
        const int start = reader.line().steps;
        for (const SourceWord& word : bar)
            reader.read(word);
        const int steps = reader.line().steps - start;
        // No bar is empty here, so there is a last word to report the error at. Dynamics don't
        // count as steps.
        if (stepsPerBar && steps != *stepsPerBar)
            bar.back().fail("a bar has " + std::to_string(steps) + " steps, not " +
                            std::to_string(*stepsPerBar));
    }
    return reader.line();
}

std::vector<SourceWords> splitIntoBars(const SourceWords& words)
{
    // Starts with one bar, so that there is a back() for the first word.
    std::vector<SourceWords> bars(1);
    for (const SourceWord& word : words) {
        if (word.text == "|")
            bars.emplace_back();
        else
            bars.back().push_back(word);
    }
    // Bar lines at either end, or two in a row, leave empty bars, which are dropped.
    std::erase_if(bars, [](const SourceWords& bar) { return bar.empty(); });
    return bars;
}

} // namespace plinkaroo
