#pragma once

#include "bake/sound/Statement.h"
#include "bake/sound/Waveform.h"

namespace plinkaroo {

/// A recipe's `speech`: the text in a small, bright voice, from its first sound to its last.
Waveform synthesiseSpeech(const Statement& layer, const std::string& language, const std::string& text);

} // namespace plinkaroo
