#pragma once

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace plinkaroo {

using Vec2 = glm::dvec2;
using Point = glm::ivec2;

inline constexpr double INFINITE = std::numeric_limits<double>::infinity();

inline double lengthSquared(Vec2 v)
{
    return glm::dot(v, v);
}

/// The unit vector, or zero for a vector too short to have a direction.
Vec2 normalizeOrZero(Vec2 v);

/// The unit vector at an angle in degrees: 0 is to the right, -90 is up.
Vec2 directionAt(double degrees);
double angleOf(Vec2 v);

/// An axis-aligned rectangle. A default one is empty, and grows round what is added to it.
struct Box {
    double minX = INFINITE;
    double minY = INFINITE;
    double maxX = -INFINITE;
    double maxY = -INFINITE;

    static constexpr Box ofSize(double x, double y, double width, double height)
    {
        return {x, y, x + width, y + height};
    }
    static Box ofSize(Vec2 corner, Vec2 size) { return ofSize(corner.x, corner.y, size.x, size.y); }

    bool isEmpty() const { return minX > maxX || minY > maxY; }
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    Vec2 min() const { return {minX, minY}; }
    Vec2 max() const { return {maxX, maxY}; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return (min() + max()) / 2.0; }

    /// Edges included.
    bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }

    Box moved(Vec2 by) const { return {minX + by.x, minY + by.y, maxX + by.x, maxY + by.y}; }
    /// Grown on every side; negative amounts shrink it.
    Box inflated(double x, double y) const { return {minX - x, minY - y, maxX + x, maxY + y}; }
    /// What lies in both; empty when nothing does.
    Box within(const Box& other) const
    {
        return {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
                std::min(maxY, other.maxY)};
    }

    void add(Vec2 p);

    bool operator==(const Box&) const = default;
};

/// The points p + t * d for t >= 0. Every time below is such a t.
struct Ray {
    Vec2 p;
    Vec2 d;

    Vec2 at(double t) const { return p + d * t; }
};

struct Circle {
    Vec2 center;
    double radius = 0;
};

/// The line dot(normal, p) = d. The normal has length 1 and points inside.
struct Plane {
    Vec2 normal;
    double d = 0;

    double distanceTo(Vec2 p) const { return glm::dot(normal, p) - d; }
};

/// Circles that only touch do not overlap.
bool overlap(const Circle& a, const Circle& b);

/// When a moving circle first touches a resting one: 0 exactly when they overlap() already.
std::optional<double> sweep(const Circle& moving, Vec2 velocity, const Circle& resting);

/// When a circle that moves outward first touches a plane: 0 when it touches or is past it already.
/// One that moves inward or along the plane has no contact.
std::optional<double> sweep(const Circle& moving, Vec2 velocity, const Plane& plane);

/// When a ray enters a circle: 0 when it starts inside.
std::optional<double> intersect(const Ray& ray, const Circle& circle);

bool intersects(const Ray& ray, const Box& box);

} // namespace plinkaroo
