#pragma once

#include "game/GameEntity.h"

namespace plinkaroo {

/// Points the cannon's ray at the pointer. On a phone, pulling the pointer below the cannon aims the
/// opposite way, like a slingshot.
class CannonAimComponent final : public GameEntity {
public:
    PLINKAROO_ENTITY(CannonAimComponent, 88);

    /// The middle of its range, in degrees.
    static constexpr double STRAIGHT_UP = -90;

    void update();

private:
    void onTick(double /*dt*/) override { update(); }
};

} // namespace plinkaroo
