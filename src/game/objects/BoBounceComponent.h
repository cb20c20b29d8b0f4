#pragma once

#include "engine/assets/ResourceId.h"
#include "game/objects/GoComponent.h"

namespace plinkaroo {

class Bouncer;

/// Bounces a falling bubble off the bouncers, the side walls and, once, the floor, where it books its
/// points. Removes it when it has fallen through.
class BoBounceComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(BoBounceComponent, 90);

    BoBounceComponent() : GoComponent(Phase::VELOCITY) {}

    /// On the floor.
    int bounceCount = 0;

private:
    void onTick(double dt) override;

    bool collideWithBouncers(Vec2 movement);
    void bounceOff(Bouncer& bouncer);
    bool hasFallenThrough() const;
    void collideWithWalls(Vec2 movement);
    void moveToContact(Vec2 way);
    void playSound(ResourceId id);

    double mElapsedTimeSinceCollision = 0;
};

} // namespace plinkaroo
