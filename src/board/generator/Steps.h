#pragma once

#include "board/BubbleDef.h"
#include "engine/core/Random.h"

// What the generator's steps have in common.

namespace plinkaroo {

/// Draws nothing when the outcome is certain.
inline bool happens(double probability, Random& random)
{
    if (probability == 0 || probability == 1)
        return probability == 1;
    return random.real() < probability;
}

/// One entry of a list that is not empty, for one draw.
template <typename List>
auto pickFrom(const List& list, Random& random)
{
    return list[random.rounded(0, static_cast<int>(list.size()) - 1)];
}

inline void clearMarks(LevelGrid& grid)
{
    for (BubbleDef& def : grid)
        def.marked = false;
}

} // namespace plinkaroo
