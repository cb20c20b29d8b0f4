#pragma once

#include "engine/core/Ease.h"
#include "game/objects/Bouncer.h"
#include "game/objects/GoComponent.h"

namespace plinkaroo {

/// Moves a bouncer through its states: up with a swing, down a little at a hit, and away.
class BouncerAnimationComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(BouncerAnimationComponent, 75);

    BouncerAnimationComponent() : GoComponent(Phase::POSITION) {}

private:
    void onTick(double dt) override;

    void enterState(Bouncer& bouncer);
    void appear(Bouncer& bouncer, double dt);
    void bounce(Bouncer& bouncer, double dt);
    void disappear(Bouncer& bouncer, double dt);

    Bouncer::State mCurrentState = Bouncer::State::Hidden;
    Interval mTimer;
    /// The heights between which the ball rises or sinks.
    double mY0 = 0;
    double mY1 = 0;
    double mVelY = 0;
    /// The stick's swing, in degrees.
    double mRotation = 0;
    double mAngVel = 0;
};

} // namespace plinkaroo
