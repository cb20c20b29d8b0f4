#pragma once

#include "engine/core/Geometry.h"

#include <span>
#include <string_view>

namespace plinkaroo {

inline constexpr Point FULL_HD{1920, 1080};

/// Runs the game for one kind of measurement, and report()s the figures. Each wants a fresh process. The
/// frames are measured in a window of the size that its two arguments give.
void runProbe(std::string_view name, std::span<char* const> arguments);

} // namespace plinkaroo
