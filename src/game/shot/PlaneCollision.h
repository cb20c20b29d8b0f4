#pragma once

#include "engine/core/Geometry.h"
#include "game/GameEntity.h"

#include <array>
#include <bitset>

namespace plinkaroo {

/// The walls round the field, kept in step with the camera. Their normals point inward.
class PlaneCollision final : public GameEntity {
public:
    PLINKAROO_ENTITY(PlaneCollision, 25);

    static constexpr int NO_PLANE = -1;
    static constexpr int PLANE_N = 0;
    static constexpr int PLANE_E = 1;
    static constexpr int PLANE_S = 2;
    static constexpr int PLANE_W = 3;
    static constexpr int NUM_PLANES = 4;

    using PlaneSet = std::array<Plane, NUM_PLANES>;
    using PlaneMask = std::bitset<NUM_PLANES>;

    struct Contact {
        double time = INFINITE;
        int collidingPlaneIndex = NO_PLANE;
        Plane collidingPlane;
    };

    /// The wall that a moving circle touches first, of those not `ignored`; the lower index wins a tie.
    /// A circle that is at or past a wall and moving outward touches it now.
    static Contact collide(const PlaneSet& planes, const Circle& circle, Vec2 velocity,
                           PlaneMask ignored = {});

    /// For whoever moves the cannon.
    void syncPlanes();

    /// For the shot, in the camera frame. The top is the ceiling, or else just above the view.
    PlaneSet planeSetProjectile;
    /// For falling bubbles, in the viewport frame.
    PlaneSet planeSetBounce;

private:
    void init() override { syncPlanes(); }
    void onMessage(Message& message) override;
};

} // namespace plinkaroo
