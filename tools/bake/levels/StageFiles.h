#pragma once

#include "bake/levels/LevelSource.h"

#include <filesystem>

namespace plinkaroo {

/// Every level in a folder's stage files, in the order of their names.
std::vector<LevelSource> readLevelSources(const std::filesystem::path& folder);

/// Writes each level's moves, star scores and winning seed into its `tuned` line, and leaves the rest
/// of the files as it is.
void writeTuning(const std::filesystem::path& folder, const std::vector<LevelSource>& levels);

} // namespace plinkaroo
