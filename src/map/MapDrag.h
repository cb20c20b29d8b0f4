#pragma once

#include "engine/core/Geometry.h"

#include <deque>

namespace plinkaroo {

/// Turns the pointer's travel into that of the map: it follows a drag with a short lag, and glides on
/// after the release. All in window pixels.
class MapDrag {
public:
    /// The share of the way to the pointer that the lagging point makes up each frame. A held drag thus
    /// takes the map 1 / CATCH_UP times as far as the pointer went.
    static constexpr double CATCH_UP = 0.95;

    void press(Vec2 pointer);
    void move(Vec2 pointer) { mDragTarget = pointer; }
    void release();

    /// How far the map moves in this frame.
    Vec2 nextStep();

private:
    bool mPressed = false;
    /// The point that lags behind, and the pointer.
    Vec2 mDragStart;
    Vec2 mDragTarget;
    /// The last few steps of the drag, whose mean becomes the fling's velocity.
    std::deque<Vec2> mVelQue;
    Vec2 mVel;
};

} // namespace plinkaroo
