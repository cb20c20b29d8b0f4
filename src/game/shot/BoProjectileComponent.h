#pragma once

#include "game/objects/GoComponent.h"

namespace plinkaroo {

class Bo;

/// Flies the fired shot until it touches the grid or falls back to the cannon. Adding it to a bubble
/// launches that bubble along the cannon's ray.
class BoProjectileComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(BoProjectileComponent, 73);

    BoProjectileComponent() : GoComponent(Phase::COLLISION) {}

private:
    void init() override;
    void onTick(double dt) override;

    void pushAside(Bo& grazed);
    void touchWall(int planeIndex);
    void bounceOff(const Plane& wall);
    void land(Bo* contact);
    void returnToCannon();
};

} // namespace plinkaroo
