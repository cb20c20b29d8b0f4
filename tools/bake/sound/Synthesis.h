#pragma once

#include "bake/sound/Statement.h"
#include "bake/sound/Waveform.h"

namespace plinkaroo {

/// A recipe's `tone`: sine partials on a gliding, wobbling pitch.
Waveform synthesiseTone(const Statement& layer);

/// A recipe's `noise`: a sweeping band of it, smooth or in grains.
Waveform synthesiseNoise(const Statement& layer);

} // namespace plinkaroo
