#pragma once

#include "board/BubbleDef.h"

#include <vector>

// What one shot does to a grid at rest, worked out on the grid alone. The game's solver needs a
// running world; this follows its rules step by step, and the game's tests hold the two together.

namespace plinkaroo {

struct ShotForecast {
    /// The grid after the shot, one row taller if the shot lies below it. What has left it is empty;
    /// revealed and damaged bubbles have their new codes, and the shot is there unless it is gone.
    LevelGrid after;
    /// The grid's own bubbles that have left it, the shot not among them, with their codes as they
    /// left: the colour of a concealed bubble that was revealed first, as the objectives count them.
    std::vector<BubbleDef> removed;
    /// Whether the shot's group popped.
    bool popsGroup = false;
};

/// The bubbles of the code at `cell` that it reaches through others of that code, itself first. A
/// bubble is in the grid's graph while it is not `isEmpty`. The group is marked, and bubbles that are
/// marked already are passed over, so that the marks are for the caller to clear.
std::vector<BubbleDef*> groupAt(LevelGrid& grid, Point cell);

/// The free cells that a shot from below reaches through free cells, and that it can snap into: in
/// the top row, or beside a bubble. They include the row below the grid, and come row by row.
std::vector<Point> reachableCells(const LevelGrid& grid);

/// For a grid in which everything hangs from the top row, and a free cell that can hold the shot.
/// In the order of the game: the line blasts beside the shot clear their rows, the collectibles beside
/// it are collected and the breakables hit, its group pops and reveals the concealed bubbles round it
/// and round the shot, a shot that hit a breakable is used up, and what no longer hangs drops.
ShotForecast forecastShot(const LevelGrid& grid, Point cell, int color);

} // namespace plinkaroo
