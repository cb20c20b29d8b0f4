/*
 * Holds the collision arithmetic that game objects share, for circles and planes, and their
 * conversion between the cannon's frame, the viewport's and the screen.
 */
#include "game/objects/Go.h"

#include "game/world/World.h"

#include <algorithm>

namespace plinkaroo {

bool Go::separate(Go& other, int invMassA, int invMassB)
{
    if (!overlap(boundingCircle(), other.boundingCircle()))
        return false;
    // Two immovable bodies still report the overlap, and the division below never sees 0.
    if (invMassA + invMassB == 0)
        return true;

    const Vec2 offset = position - other.position;
    const double distance = glm::length(offset);
    const Vec2 away = distance > 0 ? offset / distance : Vec2(0, -1);
    const double depth = radius + other.radius - distance + C::SEPARATE_THRESHOLD;
    // Shared by inverse mass: 1 and 1 take half each, 1 and 0 leave the other in place.
    const Vec2 push = away * (depth / (invMassA + invMassB));
    position += push * static_cast<double>(invMassA);
    other.position -= push * static_cast<double>(invMassB);
    return true;
}

void Go::separatePlane(const Plane& plane)
{
    const double distance = plane.distanceTo(position);
    if (distance <= radius)
        position += plane.normal * (radius - distance + C::SEPARATE_THRESHOLD);
}

void Go::collisionResponse(Vec2 normal, double otherElasticity, double minImpulse)
{
    const double restitution = std::min(elasticity, otherElasticity);
    // Speed -4 along the normal with restitution 0.5 and invMass 1 gives 6, so it leaves at 2. An
    // object already moving away would be turned back.
    double impulse = -(1 + restitution) * glm::dot(velocity, normal) * invMass;
    if (std::abs(impulse) < minImpulse)
        impulse = impulse < 0 ? -minImpulse : minImpulse;
    velocity += normal * impulse;
}

void Go::switchToViewportFrame()
{
    // The cannon stays on the centre line, so x is the same in both frames.
    position.y = world->toWorldY(world->toScreenY(position.y, relativeToCannon), false);
    // Last, because the conversion reads which frame y is still in.
    relativeToCannon = false;
}

void Go::onDraw()
{
    screenPos = world->toScreen(position, relativeToCannon);
}

} // namespace plinkaroo
