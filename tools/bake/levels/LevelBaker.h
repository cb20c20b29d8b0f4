#pragma once

#include "bake/levels/LevelSource.h"
#include "engine/core/Bytes.h"

#include <filesystem>

namespace plinkaroo {

/// A level that breaks one of the LevelRules is an Error that names the level and the rule, on a line
/// of its own for each such level.
std::vector<LevelData> buildLevels(const std::vector<LevelSource>& sources);

/// The deflated level file of a folder of stage files.
Bytes bakeLevels(const std::filesystem::path& folder);

} // namespace plinkaroo
