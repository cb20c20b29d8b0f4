/*
 * Builds a blank grid in which each cell stores its own coordinates, which neighbour walks start
 * from.
 */
#include "board/BubbleDef.h"

namespace plinkaroo {

LevelGrid makeEmptyGrid(int width, int height)
{
    LevelGrid grid(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            grid[{x, y}] = {.cell = {x, y}, .isEmpty = true};
    }
    return grid;
}

} // namespace plinkaroo
