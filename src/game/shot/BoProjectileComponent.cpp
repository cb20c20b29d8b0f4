#include "game/shot/BoProjectileComponent.h"

#include "game/Game.h"
#include "game/shot/GridRaycast.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

/// How many neighbours deep the push of a graze is passed on.
constexpr int GRAZE_DEPTH = 3;

/// Moves `other` out of the way, and leaves `pusher` where it is.
bool push(Go& pusher, Go& other)
{
    return pusher.separate(other, 0, 1);
}

} // namespace

void BoProjectileComponent::init()
{
    mGo->position = world->cannonRay.p;
    mGo->velocity = world->cannonRay.d * game->config.cannon.bulletExitSpeed;
    mGo->force = {};
    for (Bo* bubble : world->bubbleList)
        bubble->clearBits(Bo::FLAG_BULLET_GRAZE);
}

void BoProjectileComponent::onTick(double dt)
{
    GridRaycast& raycast = *world->raycast;
    raycast.bounceOffTopPlane = !world->isTopLineVisible();
    raycast.reportGrace = game->config.grace.on;
    const Ray step{mGo->position, mGo->velocity * dt};
    const double time = raycast.predictTargetCell(step, 0);

    const GridRaycastResult& result = raycast.result;
    if (!result.grazedBubbles.empty())
        pushAside(*result.grazedBubbles.front());
    if (time >= 1)
        return;

    mGo->position = step.at(time);
    if (result.firstCollidingBubble) {
        world->bulletImpactDirection = normalizeOrZero(mGo->velocity);
        land(result.firstCollidingBubble);
    } else {
        touchWall(result.planeIndex);
    }
}

void BoProjectileComponent::pushAside(Bo& grazed)
{
    if (!push(*mGo, grazed)) {
        // The shot gets there only later in this tick, so it wants to be told again.
        grazed.clearBits(Bo::FLAG_BULLET_GRAZE);
        return;
    }

    world->graph.clearMarks();
    world->graph.breadthFirstWithin(GRAZE_DEPTH, *grazed.gn, [](const BubbleNode& node) {
        if (node.parent)
            push(*node.parent->value, *node.value);
    });
}

void BoProjectileComponent::touchWall(int planeIndex)
{
    if (planeIndex == PlaneCollision::PLANE_N && world->isTopLineVisible())
        land(nullptr);
    else if (planeIndex == PlaneCollision::PLANE_S)
        returnToCannon();
    else
        bounceOff(world->planeCollision->planeSetProjectile.at(planeIndex));
}

void BoProjectileComponent::bounceOff(const Plane& wall)
{
    mGo->velocity = glm::reflect(mGo->velocity, wall.normal);
    // Rest at the wall for this tick, so that the next prediction starts from the contact.
    mGo->dtAlpha = 0;
    game->playSfx(res::BUBBLE_BOUNCE);
}

// In each of these two the cannon takes this component back, so the call to the game comes last.

void BoProjectileComponent::land(Bo* contact)
{
    game->onBulletImpact(owner<Bo>(), contact);
}

void BoProjectileComponent::returnToCannon()
{
    game->playSfx(res::HIT_GROUND);
    mGo->position = world->cannonRay.p;
    mGo->velocity = {};
    game->unshoot();
}

} // namespace plinkaroo
