/*
 * Lets a drawing place things along the map's path. The route of one layout is read once, and the
 * functions handed out each keep a copy of it. A place on it is a number whose whole part picks
 * the segment and whose fraction is the Bezier parameter within it; a stretch of route is drawn as
 * a chain of short straight lines through such points.
 */
#include "bake/data/Route.h"

#include "bake/support/Files.h"
#include "engine/core/Error.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace plinkaroo {
namespace {

/// Cubic Bezier segments, each from one node to the next.
using Route = std::vector<std::array<double, 8>>;

// A missing layout and a segment of fewer than eight numbers both throw inside the try, so both
// are reported with the source's name.
Route readRoute(const std::filesystem::path& source, int layout)
{
    const std::string text = readSource(source);
    try {
        return nlohmann::json::parse(text).at("paths").at(layout).get<Route>();
    } catch (const std::exception& error) {
        throw Error(source.string() + ": " + error.what());
    }
}

/// The point `aside` to the walker's right at `place`, which counts nodes from 0.
glm::dvec2 pointOn(const Route& route, double place, double aside)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (route.empty() || !(place >= 0 && place <= static_cast<double>(route.size())))
        throw Error(Value(place).text() + " is no place on the route");
    // The very last node has no segment of its own, so it is the end of the one before: on 19
    // segments, place 19 gives index 18 and t = 1, while 2.25 gives index 2 and t = 0.25.
    const size_t index = std::min(static_cast<size_t>(place), route.size() - 1);
    const double t = place - static_cast<double>(index);

    std::array<glm::dvec2, 4> points{};
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {route[index][2 * i], route[index][2 * i + 1]};
    // De Casteljau's construction, down to the two points that span the tangent.
    for (size_t count = points.size() - 1; count >= 2; --count) {
        // Overwriting in place works because each step needs only its own point and the next,
        // which is still unchanged.
        for (size_t i = 0; i < count; ++i)
            points[i] = glm::mix(points[i], points[i + 1], t);
    }
    const glm::dvec2 ahead = glm::normalize(points[1] - points[0]);
    // With y pointing down, walking along (1, 0) puts (0, 1) on the right.
    return glm::mix(points[0], points[1], t) + aside * glm::dvec2(-ahead.y, ahead.x);
}

std::string pathAlong(const Route& route, double from, double to, double aside)
{
    constexpr int LINES_PER_SEGMENT = 16;

    // From 2 to 3.5 makes 24 lines. At least one is drawn, which also keeps the division below
    // from being by 0 when both ends are the same.
    const long numLines = std::max(1L, std::lround(std::abs(to - from) * LINES_PER_SEGMENT));
    std::string path;
    for (long i = 0; i <= numLines; ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(numLines);
        // std::lerp gives exactly `to` at progress 1, so rounding cannot push the last point past
        // the end of the route, where pointOn would throw. If `from` is the greater, the path runs
        // backwards, yet `aside` still counts for a walker going forwards.
        const glm::dvec2 point = pointOn(route, std::lerp(from, to, progress), aside);
        path += (i == 0 ? "M" : "L") + Value(point.x).text() + " " + Value(point.y).text();
    }
    return path;
}

double numberOrZero(Arguments arguments, size_t index)
{
    return index < arguments.size() ? arguments[index].number() : 0;
}

} // namespace

Functions routeFunctions(const std::filesystem::path& mapDescription, int layout)
{
    const Route route = readRoute(mapDescription, layout);
    const auto point = [route](Arguments a) { return pointOn(route, a[0].number(), numberOrZero(a, 1)); };
    const auto path = [route](Arguments a) {
        return pathAlong(route, a[0].number(), a[1].number(), numberOrZero(a, 2));
    };
    // The two numbers are the fewest and the most arguments. The functions read the required ones
    // without a check, and numberOrZero fills in the optional `aside`.
    return {{"routeX", {1, 2, [point](Arguments a) { return point(a).x; }}},
            {"routeY", {1, 2, [point](Arguments a) { return point(a).y; }}},
            {"routePath", {2, 3, path}}};
}

} // namespace plinkaroo
