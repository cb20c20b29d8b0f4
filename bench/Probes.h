#pragma once

#include "engine/core/Geometry.h"

#include <string_view>

namespace plinkaroo {

inline constexpr Point FULL_HD{1920, 1080};

/// Runs the game for one kind of measurement, and report()s the figures. Each wants a fresh process.
void runProbe(std::string_view name);

} // namespace plinkaroo
