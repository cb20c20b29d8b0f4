#pragma once

#include "bake/sound/Waveform.h"
#include "engine/core/Bytes.h"

namespace plinkaroo {

/// An Ogg Vorbis file of exactly these frames. `quality` runs from 0 to 1.
Bytes encodeVorbis(const Waveform& sound, float quality);

} // namespace plinkaroo
