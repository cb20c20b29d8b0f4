/*
 * Each tick turns the pointer's place in the world into the cannon's direction, within a fan
 * around straight up; y grows downward, so upward angles are negative.
 */
#include "game/cannon/CannonAimComponent.h"

#include "game/Game.h"
#include "game/world/World.h"

#include <algorithm>

namespace plinkaroo {

void CannonAimComponent::update()
{
    world->updatePointer();
    const Vec2 toPointer = world->mouseWorld - world->cannonRay.p;
    double angle = angleOf(toPointer);
    if (angle >= 0) {
        // Level with the cannon, or below it.
        if (game->isMobile)
            angle -= 180;
        else
            angle = toPointer.x > 0 ? 0 : -180;
    }

    const double reach = game->config.cannon.maxShootingAngleDeg;
    // With a reach of 75, an angle of -10 becomes -15.
    world->cannonRay.d = directionAt(std::clamp(angle, STRAIGHT_UP - reach, STRAIGHT_UP + reach));
}

} // namespace plinkaroo
