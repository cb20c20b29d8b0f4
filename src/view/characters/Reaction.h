#pragma once

#include "engine/core/Random.h"

namespace plinkaroo {

/// The seconds that a character takes to notice what has happened.
inline double reactionTime()
{
    return unseeded().real(0.25, 0.5);
}

/// True with that probability.
inline bool chance(double probability)
{
    return unseeded().real() < probability;
}

} // namespace plinkaroo
