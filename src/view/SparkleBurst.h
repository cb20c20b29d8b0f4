#pragma once

#include "engine/graphics/Sprite.h"
#include "generated/Resources.h"

namespace plinkaroo {

/// Marks an achievement, on the HUD and on the level map.
inline constexpr Clip ANI_SPARKLE_BURST{res::SPARKLE_BURST, "sparkle_burst/", 0, 51, 1.0 / 60};

} // namespace plinkaroo
