#pragma once

#include "workshop/tuning/Tuner.h"

#include <span>

namespace plinkaroo {

// In both, `measurements` has one entry for each of `levels`, which are consecutive.

/// A table in Markdown, with a row for each stage.
std::string tabulate(std::span<const LevelData> levels, std::span<const Measurement> measurements);

/// One line for each level, under the header `level,attempts,designed,won`: the designed rate from 0 to 1,
/// and the attempts won.
std::string listLevels(std::span<const LevelData> levels, std::span<const Measurement> measurements);

/// An SVG chart of the win rates: designed, measured, and measured by stage.
std::string drawChart(std::span<const LevelData> levels, std::span<const Measurement> measurements);

} // namespace plinkaroo
