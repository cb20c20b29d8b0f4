#pragma once

#include "board/BubbleCode.h"
#include "engine/core/Array2D.h"

namespace plinkaroo {

/// One cell of a level's grid. The play field reads only `code`; the marks serve the LevelGenerator.
struct BubbleDef {
    int code = BubbleCode::NONE;
    Point cell{};

    /// Not the same as code 0: the generator fills cells before it deals their colours.
    bool isEmpty = false;
    /// Scratch mark of a walk.
    bool marked = false;
    /// Changed by the match optimisation.
    bool isOptimized = false;
    /// Emptied because it floated, or because it could never match.
    bool isCulled = false;
    bool isHole = false;
    bool isSpecialSeed = false;

    bool operator==(const BubbleDef&) const = default;
};

using LevelGrid = Array2D<BubbleDef>;

/// Every cell knows its place and is empty.
LevelGrid makeEmptyGrid(int width, int height);

} // namespace plinkaroo
