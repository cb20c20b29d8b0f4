#pragma once

#include "engine/core/Array2D.h"

#include <array>

namespace plinkaroo {

/// The six cells round a cell, in the order that the whole game relies on: right, lower right, lower
/// left, left, upper left, upper right. They may lie outside any grid.
inline std::array<Point, 6> cellsAround(Point cell)
{
    const int right = cell.x + (cell.y & 1);
    const int left = right - 1;
    return {{{cell.x + 1, cell.y},
             {right, cell.y + 1},
             {left, cell.y + 1},
             {cell.x - 1, cell.y},
             {left, cell.y - 1},
             {right, cell.y - 1}}};
}

/// Walks the entries of a grid at cellsAround() one cell, without allocating. Cells outside the array
/// are left out; empty ones are not, and neither is the last slot of an odd row.
///
///     for (BubbleDef& neighbor : neighborsOf(grid, cell))
template <typename Grid>
class BubbleGridNeighborIterator {
public:
    struct End {};

    BubbleGridNeighborIterator(Grid& grid, Point cell) : mGrid(&grid)
    {
        for (const Point& neighbor : cellsAround(cell)) {
            if (grid.contains(neighbor))
                mList[mSize++] = neighbor;
        }
    }

    BubbleGridNeighborIterator begin() const { return *this; }
    End end() const { return {}; }

    auto& operator*() const { return (*mGrid)[mList[mNext]]; }
    void operator++() { ++mNext; }
    bool operator==(End) const { return mNext == mSize; }

private:
    Grid* mGrid;
    std::array<Point, 6> mList;
    int mSize = 0;
    int mNext = 0;
};

template <typename Grid>
BubbleGridNeighborIterator<Grid> neighborsOf(Grid& grid, Point cell)
{
    return {grid, cell};
}

} // namespace plinkaroo
