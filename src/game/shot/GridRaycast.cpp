/*
 * Follows a moving circle from wall to wall until a bubble stops it or the reflections run out.
 * For each straight segment it compares the nearest wall with the bubble that the smaller core
 * reaches first; the earlier contact either ends the path or turns the ray. Each prediction
 * overwrites `result`, but the graze flags stay on the bubbles until they are cleared elsewhere.
 */
#include "game/shot/GridRaycast.h"

#include "game/Game.h"
#include "game/world/World.h"

namespace plinkaroo {
namespace {

/// Room for more than a view can hold, so that no prediction has to allocate.
constexpr size_t MAX_VISIBLE_BUBBLES = 256;
constexpr size_t MAX_PATH_POINTS = 8;

/// When the shot's full circle first touches a bubble.
double timeToTouch(const Ray& ray, const Bo& bubble)
{
    return sweep({ray.p, C::BUBBLE_RADIUS}, ray.d, bubble.boundingCircle()).value_or(INFINITE);
}

} // namespace

void GridRaycastResult::restartAt(Vec2 start)
{
    flightPath.assign(1, start);
    planeIndex = PlaneCollision::NO_PLANE;
    firstCollidingBubble = nullptr;
    poiReal.reset();
    poiSneak.reset();
    grazedBubbles.clear();
}

void GridRaycast::init()
{
    mCandidates.reserve(MAX_VISIBLE_BUBBLES);
    result.grazedBubbles.reserve(MAX_VISIBLE_BUBBLES);
    result.flightPath.reserve(MAX_PATH_POINTS);
}

double GridRaycast::predictTargetCell(Ray ray, int maxReflections)
{
    result.restartAt(ray.p);

    double totalTime = 0;
    // With maxReflections 0 one segment is still tested, and the wall at its end is recorded but
    // not followed any further.
    for (int segment = 0; segment <= maxReflections; ++segment) {
        const PlaneCollision::Contact wall = PlaneCollision::collide(
            world->planeCollision->planeSetProjectile, {ray.p, C::BUBBLE_RADIUS}, ray.d);
        // Only the first segment starts at time 0, so only there does a time below 1 fall within
        // the caller's step.
        const Hit hit = testBubbles(ray, reportGrace && segment == 0);
        // A bubble wins a tie with the wall.
        if (hit.timeReal <= wall.time) {
            endAt(hit, ray);
            return hit.timeReal;
        }

        totalTime += wall.time;
        ray = {ray.at(wall.time), glm::reflect(ray.d, wall.collidingPlane.normal)};
        result.planeIndex = wall.collidingPlaneIndex;
        result.flightPath.push_back(ray.p);
        if (!reflects(wall.collidingPlaneIndex))
            break;
    }
    return totalTime;
}

bool GridRaycast::reflects(int planeIndex) const
{
    // The side walls always reflect and the bottom never does; the top depends on the caller.
    return planeIndex == PlaneCollision::PLANE_N ? bounceOffTopPlane : planeIndex != PlaneCollision::PLANE_S;
}

void GridRaycast::endAt(const Hit& hit, const Ray& ray)
{
    // A ray without a direction meets nothing at all.
    if (!hit.bubble)
        return;
    result.firstCollidingBubble = hit.bubble;
    result.poiSneak = ray.at(hit.timeSneak);
    result.poiReal = ray.at(hit.timeReal);
    result.flightPath.push_back(*result.poiReal);
}

GridRaycast::Hit GridRaycast::testBubbles(const Ray& ray, bool withGrazes)
{
    Hit first;
    if (!intersects(ray, world->proxy.inflated(C::BUBBLE_RADIUS, C::BUBBLE_RADIUS)))
        return first;

    const Circle core{ray.p, game->config.cannon.sneakRatio};
    world->getVisibleBubbles(mCandidates);
    for (Bo* bubble : mCandidates) {
        // Bubbles with this flag can neither stop the shot nor be grazed.
        if (bubble->hasBits(Bo::FLAG_6_NEIGHBORS))
            continue;
        if (withGrazes && !bubble->hasBits(Bo::FLAG_BULLET_GRAZE))
            testGraze(ray, *bubble);

        const double time = sweep(core, ray.d, bubble->boundingCircle()).value_or(INFINITE);
        if (time < first.timeSneak)
            first = {.bubble = bubble, .timeSneak = time};
    }

    // The core has chosen the bubble, but the shot stops where its full circle touches it. Another
    // bubble that the full circle meets earlier does not change that.
    if (first.bubble)
        first.timeReal = timeToTouch(ray, *first.bubble);
    return first;
}

void GridRaycast::testGraze(const Ray& ray, Bo& bubble)
{
    if (timeToTouch(ray, bubble) < 1) {
        bubble.setBits(Bo::FLAG_BULLET_GRAZE);
        result.grazedBubbles.push_back(&bubble);
    }
}

} // namespace plinkaroo
