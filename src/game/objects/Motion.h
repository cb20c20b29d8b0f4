#pragma once

#include "game/objects/GoComponent.h"

namespace plinkaroo {

/// Pulls a bubble to the centre of its cell.
class GoSpringComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(GoSpringComponent, 67);

    GoSpringComponent() : GoComponent(Phase::FORCE) {}

private:
    void init() override;
    void onTick(double dt) override;

    Vec2 mTarget;
};

/// Adds gravity times the time step to the force, so the acceleration depends on the tick rate.
class GoGravityComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(GoGravityComponent, 89);

    GoGravityComponent() : GoComponent(Phase::FORCE) {}

private:
    void onTick(double dt) override;
};

/// One explicit Euler step in each tick.
class GoMovementComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(GoMovementComponent, 68);

    GoMovementComponent() : GoComponent(Phase::POSITION) {}

private:
    void onTick(double dt) override;
};

} // namespace plinkaroo
