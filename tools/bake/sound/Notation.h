#pragma once

#include "bake/sound/Statement.h"

namespace plinkaroo {

constexpr int OCTAVE = 12;

/// The MIDI key of a name such as "c4" (60), "f#5" or "bb2".
int keyOf(const SourceWord& name);

/// The same for a name without its octave, from 0 for "c" to 11 for "b".
int pitchClassOf(const SourceWord& name);

/// A note as it is written. Times are in steps.
struct WrittenNote {
    /// A note's name, or in a score also a drum or a tone of the current chord.
    SourceWord pitch;
    double start = 0;
    double length = 0;
    int velocity = 0;
};

struct NoteLine {
    std::vector<WrittenNote> notes;
    int steps = 0;
};

/// Reads notes, holds, rests and dynamics, a step to a word. With `stepsPerBar`, every bar must have that
/// many.
NoteLine readNotes(const SourceWords& words, std::optional<int> stepsPerBar = std::nullopt);

/// The words between bar lines.
std::vector<SourceWords> splitIntoBars(const SourceWords& words);

} // namespace plinkaroo
