#pragma once

#include "engine/core/Geometry.h"

namespace plinkaroo {

class LayoutManager;
struct DeviceInfo;

/// The square in which a press pauses the game: a centimetre across, near the bottom left of the game
/// area, and as far out of that as the layout allows. In window pixels.
Box findPauseArea(const LayoutManager& layout, Vec2 window, const DeviceInfo& device);

} // namespace plinkaroo
