#pragma once

#include "engine/core/Geometry.h"

namespace plinkaroo {

/// An affine map of the plane, given by where it takes the two axes and the origin.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 offset;

    Vec2 operator()(Vec2 p) const { return xAxis * p.x + yAxis * p.y + offset; }

    /// The box round the mapped corners.
    Box operator()(const Box& box) const
    {
        Box mapped;
        if (!box.isEmpty()) {
            for (const Vec2& corner :
                 {box.min(), Vec2{box.maxX, box.minY}, Vec2{box.minX, box.maxY}, box.max()})
                mapped.add((*this)(corner));
        }
        return mapped;
    }

    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const
    {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                (*this)(inner.offset)};
    }
};

} // namespace plinkaroo
