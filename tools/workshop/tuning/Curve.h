#pragma once

#include "board/LevelData.h"
#include "board/StageInfo.h"

namespace plinkaroo {

/// The first levels are there to be won.
inline constexpr int NUM_OPENING_LEVELS = 10;

/// The last level of each stage, its picture.
constexpr bool isFinale(int level)
{
    return level % StageInfo::NUM_LEVELS_PER_STAGE == 0;
}

/// Whether the level is one of the hard levels that end the first teeth of its stage.
bool endsTooth(int level);

/// The designed difficulty: how often the casual bot should win a level, from 0 to 1.
double designedWinRate(const LevelMeta& level);

} // namespace plinkaroo
