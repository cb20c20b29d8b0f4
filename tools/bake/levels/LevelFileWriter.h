#pragma once

#include "board/LevelData.h"
#include "engine/core/Bytes.h"

#include <span>

namespace plinkaroo {

/// What LevelBytes::setLevelFile() takes, not yet deflated. The first record is level 1, whatever its id.
Bytes writeLevelFile(std::span<const LevelData> levels);

} // namespace plinkaroo
