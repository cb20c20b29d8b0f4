/*
 * Sweeps a fan of rays from the cannon and collects the standard colours that they hit first. The
 * cannon is moved for the sweep to where the gap keeper would take it, and then put back, with the
 * collision planes synced both times.
 */
#include "game/cannon/ReachableColors.h"

#include "game/Game.h"
#include "game/cannon/CannonAimComponent.h"
#include "game/cannon/CannonGapComponent.h"
#include "game/shot/GridRaycast.h"
#include "game/world/World.h"

#include <algorithm>

namespace plinkaroo {

void ReachableColors::scan()
{
    world->reachableColors.clear();
    if (world->countBubbles() == 0)
        return;

    const double cannonY = world->cannonRay.p.y;
    moveCannonTo(cannonY + std::max(CannonGapComponent::gapError(*world), -world->viewTop()));
    find();
    moveCannonTo(cannonY);
}

void ReachableColors::find()
{
    GridRaycast& raycast = *world->raycast;
    raycast.bounceOffTopPlane = false;
    raycast.reportGrace = false;

    std::vector<int>& colors = world->reachableColors;
    const double reach = game->config.cannon.maxShootingAngleDeg;
    // A reach of 75 gives 30 steps and so 31 rays, from -165 to -15 degrees.
    const int numSteps = static_cast<int>(2 * reach / STEP_DEG);
    for (int step = 0; step <= numSteps; ++step) {
        const double angle = CannonAimComponent::STRAIGHT_UP - reach + step * STEP_DEG;
        raycast.predictTargetCell({world->cannonRay.p, directionAt(angle)}, 1);

        const Bo* hit = raycast.result.firstCollidingBubble;
        // Inserting at the lower bound keeps the list sorted and free of duplicates, which the
        // search relies on.
        if (hit && BubbleCode::isStandard(hit->code) && !std::ranges::binary_search(colors, hit->code))
            colors.insert(std::ranges::lower_bound(colors, hit->code), hit->code);
    }
}

void ReachableColors::moveCannonTo(double y)
{
    world->cannonRay.p.y = y;
    world->planeCollision->syncPlanes();
}

} // namespace plinkaroo
