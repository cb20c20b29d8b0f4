#pragma once

#include "game/GameEntity.h"

namespace plinkaroo {

/// Finds the colours that a shot can hit, so that the cannon can be kind to a player who is stuck.
class ReachableColors final : public GameEntity {
public:
    PLINKAROO_ENTITY(ReachableColors, 71);

    /// A world has one only after more attempts than this.
    static constexpr int NUM_ATTEMPTS = 100;
    /// Between two of the rays that it tries.
    static constexpr double STEP_DEG = 5;

    /// Refills the world's `reachableColors`, as seen from where the cannon is about to go.
    void scan();

private:
    void find();
    void moveCannonTo(double y);
};

} // namespace plinkaroo
