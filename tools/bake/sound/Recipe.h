#pragma once

#include "bake/sound/SoundBaker.h"
#include "bake/sound/Waveform.h"

namespace plinkaroo {

/// The effect or voice line that the request names in its `.sound` file, trimmed and at its loudness.
Waveform renderRecipe(const SoundRequest& request);

} // namespace plinkaroo
