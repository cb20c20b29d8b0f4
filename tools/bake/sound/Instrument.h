#pragma once

#include "bake/sound/Statement.h"
#include "bake/sound/Waveform.h"

namespace plinkaroo {

/// Times are in seconds.
struct PlayedNote {
    int key = 0;
    int velocity = 0;
    double start = 0;
    double end = 0;
};

/// One sound of the General MIDI bank.
class Instrument {
public:
    /// Fails unless the word names one.
    explicit Instrument(const SourceWord& name);

    /// The notes without any room, and with time for the last to die away.
    Waveform play(const std::vector<PlayedNote>& notes) const;

private:
    int mPreset;
};

} // namespace plinkaroo
