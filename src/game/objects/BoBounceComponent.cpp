#include "game/objects/BoBounceComponent.h"

#include "game/Game.h"
#include "game/objects/Bouncer.h"
#include "game/shot/PlaneCollision.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr double MIN_TIME_BETWEEN_SOUNDS = 0.1;

/// By the bouncer's order.
constexpr std::array COLLIDE_SOUNDS{res::BOUNCER_COLLIDE1, res::BOUNCER_COLLIDE2, res::BOUNCER_COLLIDE3,
                                    res::BOUNCER_COLLIDE4};

} // namespace

void BoBounceComponent::onTick(double dt)
{
    mElapsedTimeSinceCollision += dt;
    const Vec2 movement = mGo->velocity * dt;

    if (collideWithBouncers(movement))
        return;
    if (hasFallenThrough())
        world->removeBubble(owner<Bo>());
    else
        collideWithWalls(movement);
}

bool BoBounceComponent::collideWithBouncers(Vec2 movement)
{
    if (game->numActiveBouncer == 0)
        return false;

    for (Bouncer* bouncer : world->bouncer) {
        if (!bouncer->visible)
            continue;
        const double time =
            sweep(mGo->boundingCircle(), movement, bouncer->boundingCircle()).value_or(INFINITE);
        if (time < 1) {
            moveToContact(movement * time);
            bounceOff(*bouncer);
            return true;
        }
    }
    return false;
}

void BoBounceComponent::bounceOff(Bouncer& bouncer)
{
    const Vec2 normal = normalizeOrZero(mGo->position - bouncer.position);
    if (glm::dot(mGo->velocity, normal) > 0) {
        // The bouncer has sprung back into a bubble that is leaving. A response would turn that round,
        // and it would hit and score again in every tick.
        mGo->separate(bouncer);
        mGo->dtAlpha = 1;
        return;
    }

    const double speed = glm::length(mGo->velocity);
    mGo->collisionResponse(normal, bouncer.elasticity, game->config.bouncer.minImpulse);
    mGo->separate(bouncer);
    playSound(COLLIDE_SOUNDS.at(bouncer.order));
    bouncer.hit(speed, owner<Bo>());
}

bool BoBounceComponent::hasFallenThrough() const
{
    // Never before it has scored, even if a resize has lifted the floor above it.
    const Plane& floor = world->planeCollision->planeSetBounce[PlaneCollision::PLANE_S];
    return bounceCount > 0 && floor.distanceTo(mGo->position) < -2 * mGo->radius;
}

void BoBounceComponent::collideWithWalls(Vec2 movement)
{
    // A wall that the bubble is passing through would be a contact in every tick, and hide the others.
    PlaneCollision::PlaneMask open;
    open[PlaneCollision::PLANE_N] = true;
    open[PlaneCollision::PLANE_S] = bounceCount > 0;

    const PlaneCollision::Contact contact =
        PlaneCollision::collide(world->planeCollision->planeSetBounce, mGo->boundingCircle(), movement, open);
    if (contact.time > 1)
        return;

    if (contact.collidingPlaneIndex == PlaneCollision::PLANE_S) {
        ++bounceCount;
        playSound(res::HIT_GROUND);
        owner<Bo>().giveDropPoints();
    }
    moveToContact(movement * contact.time);
    mGo->collisionResponse(contact.collidingPlane.normal);
    mGo->separatePlane(contact.collidingPlane);
}

void BoBounceComponent::moveToContact(Vec2 way)
{
    mGo->position += way;
    mGo->dtAlpha = 0;
}

void BoBounceComponent::playSound(ResourceId id)
{
    if (mElapsedTimeSinceCollision <= MIN_TIME_BETWEEN_SOUNDS)
        return;
    mElapsedTimeSinceCollision = 0;
    game->playSfx(id);
}

} // namespace plinkaroo
