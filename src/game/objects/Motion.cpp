#include "game/objects/Motion.h"

#include "game/objects/Bo.h"
#include "game/world/World.h"

namespace plinkaroo {
namespace {

/// A squared distance and speed far below anything that shows.
constexpr double AT_REST = 1e-18;

} // namespace

void GoSpringComponent::init()
{
    mTarget = World::getCellCenter(owner<Bo>().cell);
}

void GoSpringComponent::onTick(double /*dt*/)
{
    const Vec2 offset = mGo->position - mTarget;
    if (lengthSquared(offset) + lengthSquared(mGo->velocity) > AT_REST) {
        mGo->force -= offset * mGo->stiffness;
        return;
    }
    // Left to the damping, the velocity would end among the denormal numbers, which are very slow.
    mGo->velocity = {};
}

void GoGravityComponent::onTick(double dt)
{
    mGo->force.y += mGo->gravity * dt;
}

void GoMovementComponent::onTick(double dt)
{
    Go& go = *mGo;
    const double step = dt * go.dtAlpha;
    go.velocity = (go.velocity + go.force * step) * (1 - go.damping);
    go.position += go.velocity * step;
    go.rotation += go.angularVelocity;
    go.force = {};
    go.dtAlpha = 1;
}

} // namespace plinkaroo
