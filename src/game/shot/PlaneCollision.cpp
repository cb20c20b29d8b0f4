/*
 * Sweeps a circle against four walls to find the first contact, and builds the two wall sets from
 * the world's bounds and view. The sets are snapshots: they change only in syncPlanes(), which has
 * to run again after the view has moved.
 */
#include "game/shot/PlaneCollision.h"

#include "game/world/World.h"

namespace plinkaroo {
namespace {

/// Falling bubbles bounce this far above the game area's bottom, on the ground that is drawn there.
constexpr double FLOOR_HEIGHT = 0.4;

PlaneCollision::PlaneSet wallsRound(const Box& box)
{
    // The order is that of the PLANE_ indices. An offset is measured along the inward normal, so
    // the far sides are negated: a maxX of 10 gives the normal (-1, 0) and the offset -10.
    return {{{{0, 1}, box.minY}, {{-1, 0}, -box.maxX}, {{0, -1}, -box.maxY}, {{1, 0}, box.minX}}};
}

} // namespace

PlaneCollision::Contact PlaneCollision::collide(const PlaneSet& planes, const Circle& circle, Vec2 velocity,
                                                PlaneMask ignored)
{
    Contact first;
    for (int index = 0; index < std::ssize(planes); ++index) {
        const double time = sweep(circle, velocity, planes[index]).value_or(INFINITE);
        if (time < first.time && !ignored[index])
            first = {time, index, planes[index]};
    }
    return first;
}

void PlaneCollision::syncPlanes()
{
    const Box& field = world->bounds;
    const double top = world->isTopLineVisible() ? 0 : world->viewTop() - C::BUBBLE_RADIUS;
    const double bottom = world->toWorldY(world->viewport.maxY, true);
    planeSetProjectile = wallsRound({field.minX, top, field.maxX, bottom});
    planeSetBounce = wallsRound({field.minX, 0, field.maxX, world->viewHeight() - FLOOR_HEIGHT});
}

void PlaneCollision::onMessage(Message& message)
{
    if (message.type == World::MSG_ON_RESIZE)
        syncPlanes();
}

} // namespace plinkaroo
