#pragma once

#include "board/LevelData.h"

namespace plinkaroo {

/// The first levels are there to be won.
inline constexpr int NUM_OPENING_LEVELS = 10;

/// Whether the level is one of the hard levels that end the first teeth of its stage.
bool endsTooth(int level);

/// The designed difficulty: how often the casual bot should win a level, from 0 to 1.
double designedWinRate(const LevelMeta& level);

} // namespace plinkaroo
