/*
 * Flattens a cubic curve by halving it recursively, then joins the control points of the flat
 * pieces into one polyline without near-duplicates.
 */
#include "board/Bezier.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// Points nearer to each other than this squared distance count as one.
constexpr double SAME_POINT = 0.001;

double distanceSquaredToSegment(Vec2 point, Vec2 from, Vec2 to)
{
    // For (2,3) against (0,0) to (4,0), `along` is 8 and `length`, a squared one, 16, which gives
    // 13 - 64 / 16 = 9. When both ends coincide, `along` is 0 and the division is not reached.
    const double along = glm::dot(point - from, to - from);
    const double length = lengthSquared(to - from);
    if (along <= 0)
        return lengthSquared(point - from);
    if (along >= length)
        return lengthSquared(point - to);
    return lengthSquared(point - from) - along * along / length;
}

Vec2 between(Vec2 a, Vec2 b)
{
    return (a + b) / 2.0;
}

/// Halves the curve until each piece is flat, and appends the pieces' control points.
void subdivide(const Bezier& curve, double tolerance, std::vector<Vec2>& points)
{
    const auto& [p0, p1, p2, p3] = curve;
    // The tolerance must be above 0, as no distance is less than that and the recursion would not
    // end.
    if (std::max(distanceSquaredToSegment(p1, p0, p3), distanceSquaredToSegment(p2, p0, p3)) < tolerance) {
        points.insert(points.end(), {p0, p1, p2, p3});
        return;
    }
    const Vec2 m01 = between(p0, p1);
    const Vec2 m12 = between(p1, p2);
    const Vec2 m23 = between(p2, p3);
    const Vec2 m012 = between(m01, m12);
    const Vec2 m123 = between(m12, m23);
    const Vec2 middle = between(m012, m123);
    subdivide({p0, m01, m012, middle}, tolerance, points);
    subdivide({middle, m123, m23, p3}, tolerance, points);
}

} // namespace

void Bezier::sample(std::vector<Vec2>& out, double tolerance) const
{
    std::vector<Vec2> points;
    subdivide(*this, tolerance, points);

    // Gives the loop a point to compare with, even when `out` was empty.
    out.push_back(points.front());
    for (const Vec2& point : points) {
        if (lengthSquared(point - out.back()) >= SAME_POINT)
            out.push_back(point);
    }
}

} // namespace plinkaroo
