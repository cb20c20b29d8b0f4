#pragma once

#include "support/GameRig.h"

namespace plinkaroo {

struct RandomPlayRecord {
    /// Of each attempt that was played to its result, in order.
    std::vector<int> scores;
    int numPassed = 0;
    int numRestarts = 0;
    int numShots = 0;
    int numDropped = 0;

    bool operator==(const RandomPlayRecord&) const = default;
};

/// Plays generated levels of every kind until so many have come to their result, by pointer and keys,
/// with pauses, resizes and restarts at random ticks. Throws an Error that shows the board when an
/// attempt is never decided, when the world contradicts itself, or when a shot drops the wrong bubbles.
RandomPlayRecord playRandomly(GameRig& rig, std::uint32_t seed, int numResults);

} // namespace plinkaroo
