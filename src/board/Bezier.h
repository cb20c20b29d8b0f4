#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace plinkaroo {

/// A cubic curve from p0 to p3.
struct Bezier {
    Vec2 p0;
    Vec2 p1;
    Vec2 p2;
    Vec2 p3;

    /// Appends the curve as a polyline that strays from it by less than `tolerance`, a squared distance.
    void sample(std::vector<Vec2>& out, double tolerance) const;
};

} // namespace plinkaroo
