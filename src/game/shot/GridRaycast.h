#pragma once

#include "game/objects/Bo.h"
#include "game/shot/PlaneCollision.h"

namespace plinkaroo {

/// Where a shot will go.
struct GridRaycastResult {
    /// The shot's centre at the start, at each wall, and at the end.
    std::vector<Vec2> flightPath;
    /// The last wall that it meets.
    int planeIndex = PlaneCollision::NO_PLANE;
    Bo* firstCollidingBubble = nullptr;
    /// Its centre when it touches that bubble; and when its core does.
    std::optional<Vec2> poiReal;
    std::optional<Vec2> poiSneak;
    /// Those that it brushes within the first unit of time, when asked for. Each is told of once in a flight.
    BubbleList grazedBubbles;

    /// Forgets the last prediction, and keeps the lists' storage.
    void restartAt(Vec2 start);
};

/// Predicts a shot's way among the walls and the visible bubbles. A bubble stops the shot only if it
/// lies in the way of the shot's small core, so that a shot sneaks through gaps that are a little too narrow.
class GridRaycast final : public GameEntity {
public:
    PLINKAROO_ENTITY(GridRaycast, 24);

    /// Refills `result`, and gives the time until the wall at which the way ends, or from the last wall
    /// until the bubble. Time is in lengths of the ray's direction. Allocates nothing.
    double predictTargetCell(Ray ray, int maxReflections);

    /// Every caller sets both.
    bool reportGrace = false;
    bool bounceOffTopPlane = false;

    GridRaycastResult result;

private:
    /// The bubble that the core reaches first, and when the core and the full circle do.
    struct Hit {
        Bo* bubble = nullptr;
        double timeSneak = INFINITE;
        double timeReal = INFINITE;
    };

    void init() override;

    bool reflects(int planeIndex) const;
    void endAt(const Hit& hit, const Ray& ray);
    Hit testBubbles(const Ray& ray, bool withGrazes);
    void testGraze(const Ray& ray, Bo& bubble);

    BubbleList mCandidates;
};

} // namespace plinkaroo
