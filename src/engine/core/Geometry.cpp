/*
 * Computes directions, overlaps and the times at which moving shapes meet. Times are multiples of
 * the velocity or ray direction, which need not have length 1, and an empty optional means no
 * contact ahead. A ray against a circle is the sweep of a circle of radius 0.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr double EPSILON = 0.000001;

} // namespace

Vec2 normalizeOrZero(Vec2 v)
{
    const double length = glm::length(v);
    return length < EPSILON ? Vec2{} : v / length;
}

Vec2 directionAt(double degrees)
{
    const double angle = glm::radians(degrees);
    return {std::cos(angle), std::sin(angle)};
}

double angleOf(Vec2 v)
{
    return glm::degrees(std::atan2(v.y, v.x));
}

void Box::add(Vec2 p)
{
    *this = {std::min(minX, p.x), std::min(minY, p.y), std::max(maxX, p.x), std::max(maxY, p.y)};
}

bool overlap(const Circle& a, const Circle& b)
{
    const double reach = a.radius + b.radius;
    return lengthSquared(b.center - a.center) < reach * reach;
}

std::optional<double> sweep(const Circle& moving, Vec2 velocity, const Circle& resting)
{
    if (overlap(moving, resting))
        return 0.0;

    const Vec2 offset = resting.center - moving.center;
    const double reach = moving.radius + resting.radius;
    const double speedSquared = lengthSquared(velocity);
    const double approach = glm::dot(velocity, offset);
    // From the quadratic |offset - t * velocity| = reach, whose smaller root is the first touch.
    // With radii of 1, an offset of (10, 0) and a velocity of (2, 0) this is 400 - 4 * 96 = 16,
    // and the time is (20 - 4) / 4 = 4.
    const double discriminant = approach * approach - speedSquared * (lengthSquared(offset) - reach * reach);
    if (speedSquared < EPSILON || approach <= 0 || discriminant < 0)
        return std::nullopt;
    return std::max(0.0, (approach - std::sqrt(discriminant)) / speedSquared);
}

std::optional<double> sweep(const Circle& moving, Vec2 velocity, const Plane& plane)
{
    const double approach = -glm::dot(velocity, plane.normal);
    if (approach <= 0)
        return std::nullopt;
    return std::max(0.0, (plane.distanceTo(moving.center) - moving.radius) / approach);
}

std::optional<double> intersect(const Ray& ray, const Circle& circle)
{
    return sweep(Circle{ray.p, 0}, ray.d, circle);
}

bool intersects(const Ray& ray, const Box& box)
{
    if (box.isEmpty())
        return false;

    // The ray is inside the box while it is between both pairs of edges. Starting at 0 rules out a
    // box behind it.
    double enter = 0;
    double leave = INFINITE;
    for (const int axis : {0, 1}) {
        const double toMin = box.min()[axis] - ray.p[axis];
        const double toMax = box.max()[axis] - ray.p[axis];
        if (std::abs(ray.d[axis]) < EPSILON) {
            // A ray parallel to these edges never crosses them, so its start decides, and nothing
            // is divided by almost 0.
            if (toMin > 0 || toMax < 0)
                return false;
            continue;
        }
        enter = std::max(enter, std::min(toMin / ray.d[axis], toMax / ray.d[axis]));
        leave = std::min(leave, std::max(toMin / ray.d[axis], toMax / ray.d[axis]));
    }
    return enter <= leave;
}

} // namespace plinkaroo
