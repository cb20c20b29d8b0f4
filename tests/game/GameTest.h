#pragma once

#include "generated/Resources.h"
#include "support/GameRig.h"

#include <gmock/gmock.h>

namespace plinkaroo {

/// A rig that listens, in a window of 540 x 960. Up to ten rows fit into it with the ceiling in view.
class GameTest : public testing::Test, public GameRig {
protected:
    GameTest() : GameRig({.listening = true}) {}

    /// A point that is off the cannon, straight above it.
    Vec2 ahead() const { return world().cannonRay.p - Vec2(0, 5); }
    Bo& bubbleAt(Point cell) const { return *world().grid[cell]; }

    /// Rows that no shot can change, with a picture below them. An even number keeps its rows' shift.
    static std::string belowObstacles(int numRows, const std::string& picture)
    {
        std::string rows;
        for (int row = 0; row < numRows; ++row)
            rows += std::string(C::rowLength(row), '#') + "\n";
        return rows + picture;
    }
};

inline constexpr double TOLERANCE = 1e-3;

MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << "is at " << arg.x << ", " << arg.y;
    return glm::distance(Vec2(arg), Vec2(x, y)) < TOLERANCE;
}

} // namespace plinkaroo
