#pragma once

#include "board/BubbleDef.h"
#include "board/generator/GeneratorRandom.h"

// What the generator's steps have in common.

namespace plinkaroo {

/// One entry of a list that is not empty, for one draw.
template <typename List>
auto pickFrom(const List& list, GeneratorRandom& random)
{
    return list[random.randomRange(0, static_cast<int>(list.size()) - 1)];
}

inline void clearMarks(LevelGrid& grid)
{
    for (BubbleDef& def : grid)
        def.marked = false;
}

} // namespace plinkaroo
