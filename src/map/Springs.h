#pragma once

#include "engine/core/Ease.h"

namespace plinkaroo {

/// How whatever can be pressed swells and settles: the map's nodes, and the buttons above them.
inline constexpr double SPRING_SECONDS = 1;
inline constexpr Ease SOFT_SPRING = Ease::elasticOut(0.5);
inline constexpr Ease STIFF_SPRING = Ease::elasticOut(0.25);

} // namespace plinkaroo
