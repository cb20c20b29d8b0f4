#pragma once

#include "engine/core/Geometry.h"

namespace plinkaroo {

/// The measures of the hexagonal grid, in world units. The ceiling is y = 0, and y grows downward.
struct C {
    /// Cells in an even row. An odd row has one fewer, and its last slot stays empty.
    static constexpr int NUM_BUBBLE_COLS = 11;
    static constexpr double BUBBLE_RADIUS = 1;
    static constexpr double BUBBLE_DIAMETER = 2;
    static constexpr double INV_BUBBLE_DIAMETER = 1 / BUBBLE_DIAMETER;
    /// From one row to the next.
    static constexpr double BUBBLE_OFFSET_Y = 1.7320508075;
    /// From wall to wall.
    static constexpr double FIELD_WIDTH = NUM_BUBBLE_COLS * BUBBLE_DIAMETER;
    /// A bubble in the artwork.
    static constexpr double BUBBLE_DIAMETER_PX = 140;
    /// How far a body is pushed clear of what it overlapped.
    static constexpr double SEPARATE_THRESHOLD = 0.01;
    /// The smallest group of one colour that pops.
    static constexpr int MIN_MATCH = 3;

    static constexpr int rowLength(int row) { return NUM_BUBBLE_COLS - (row & 1); }

    /// Odd rows are shifted right by one radius.
    static Vec2 cellCenter(Point cell)
    {
        return {BUBBLE_RADIUS + BUBBLE_DIAMETER * cell.x + BUBBLE_RADIUS * (cell.y & 1),
                BUBBLE_RADIUS + BUBBLE_OFFSET_Y * cell.y};
    }

    /// The cell as far from the right wall as this one is from the left.
    static Point mirrorCell(Point cell) { return {rowLength(cell.y) - 1 - cell.x, cell.y}; }
};

} // namespace plinkaroo
