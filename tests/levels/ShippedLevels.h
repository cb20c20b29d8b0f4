#pragma once

#include "bake/levels/StageFiles.h"

namespace plinkaroo {

/// The sources of the game's own levels.
inline const std::vector<LevelSource>& shippedLevels()
{
    static const std::vector<LevelSource> sources = readLevelSources(LEVELS_FOLDER);
    return sources;
}

} // namespace plinkaroo
