#pragma once

#include "engine/graphics/Node.h"
#include "game/world/World.h"

namespace plinkaroo {

/// The scale at which artwork is drawn to match the bubbles.
inline double artScale(const World& world)
{
    return world.zoom * C::BUBBLE_DIAMETER / C::BUBBLE_DIAMETER_PX;
}

/// The scales that make a node so many world units wide, or tall.
inline double scaleForWidth(const Node& node, double width, const World& world)
{
    return width * world.zoom / node.size().x;
}

inline double scaleForHeight(const Node& node, double height, const World& world)
{
    return height * world.zoom / node.size().y;
}

} // namespace plinkaroo
