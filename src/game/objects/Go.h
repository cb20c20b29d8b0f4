#pragma once

#include "engine/core/Geometry.h"
#include "game/GameEntity.h"

namespace plinkaroo {

/// A game object: a circle in the world. Its components move, animate and draw it.
class Go : public GameEntity {
public:
    PLINKAROO_ENTITY(Go, 21);

    Circle boundingCircle() const { return {position, radius}; }

    /// Pushes two overlapping objects apart, each by its share of the inverse masses, which are their
    /// own unless others are given. Says whether they overlapped.
    bool separate(Go& other) { return separate(other, invMass, other.invMass); }
    bool separate(Go& other, int invMassA, int invMassB);
    void separatePlane(const Plane& plane);
    /// Bounces off a surface that the object is approaching.
    void collisionResponse(Vec2 normal, double otherElasticity = 1, double minImpulse = 0);

    /// Stops scrolling with the grid, and keeps its place on the screen.
    void switchToViewportFrame();

    /// World units, in the frame that `relativeToCannon` selects.
    Vec2 position;
    Vec2 velocity;
    /// Summed up in each tick, and used up by the movement.
    Vec2 force;
    double radius = 0;

    /// 0 for an immovable object.
    int invMass = 1;
    double gravity = 0;
    double stiffness = 0;
    /// The share of the velocity that is lost in each tick.
    double damping = 0;
    double elasticity = 1;
    /// The share of this tick that the movement still has to cover: 0 after a move to a contact.
    double dtAlpha = 1;

    double scale = 1;
    /// Degrees, and degrees per tick.
    double rotation = 0;
    double angularVelocity = 0;
    double alpha = 1;
    bool visible = true;

    /// In the camera's frame, which scrolls with the grid; or else fixed in the game area.
    bool relativeToCannon = true;
    /// Window pixels, as of the last draw. It is up to date when the components draw.
    Vec2 screenPos;

protected:
    void onDraw() override;
};

} // namespace plinkaroo
