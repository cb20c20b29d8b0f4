#pragma once

#include "board/LevelData.h"

namespace plinkaroo {

/// How one kind of special bubble is scattered.
struct Placement {
    /// The chance of each eligible cell to become a seed.
    double probability = 0;
    /// How many more cells grow round each seed. With a minimum of 0 there are only seeds.
    int minClusterSize = 0;
    int maxClusterSize = 0;
    /// Along the seed's row, and not by a random walk.
    bool clusterHorizontal = false;
};

/// What the LevelGenerator builds a grid from.
struct LayoutDefinition {
    struct Layout : LevelLayout {
        int randomSeed = 0;
        int numRows = 0;
        double holesProbability = 0;
        /// The rows' ends wander step by step, and don't jump about.
        bool stairstep = false;
        /// The gap between a row and a wall, in cells: 0 <= min <= max <= 5.
        int minDistWall = 0;
        int maxDistWall = 0;
    };
    struct Breakable : Placement {
        int hitPoints = 1;
    };

    Layout layout;
    /// The targets of a "free_targets" objective are placed in the grid.
    Objective objective;
    /// The targets are shuffled before they are placed, as those of several kinds always are. It changes
    /// nothing about one kind but the cells that it gets: so a level whose kinds became one keeps its cells.
    bool shuffleTargets = false;
    Placement obstacle;
    Breakable breakable;
    Placement lineblast;
    Placement conceal;
};

} // namespace plinkaroo
