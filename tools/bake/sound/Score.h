#pragma once

#include "bake/sound/Instrument.h"

namespace plinkaroo {

struct ScoreTrack {
    Instrument instrument;
    /// In decibels, against the other tracks.
    double level = 0;
    double pan = 0;
    /// How much of it the room answers.
    double room = 0;
    std::vector<PlayedNote> notes;
};

/// A piece of music, written out note by note.
struct Score {
    std::map<std::string, ScoreTrack> tracks;
    double seconds = 0;
    double loudness = 0;
};

Score readScore(const std::filesystem::path& file);

/// The piece as a seamless loop of exactly its length.
Waveform renderScore(const Score& score);

} // namespace plinkaroo
