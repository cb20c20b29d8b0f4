#pragma once

#include "engine/graphics/Group.h"
#include "game/objects/GoComponent.h"

namespace plinkaroo {

/// Draws a bouncer as a lollipop, which lights up when a falling bubble hits it.
class BouncerRenderComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(BouncerRenderComponent, 74);

    BouncerRenderComponent() : GoComponent(Phase::RENDER) {}

    /// In front of all that its layer holds so far, the ground too, and so cut off where the ground
    /// begins.
    void moveToFront();

private:
    void init() override;
    void onTick(double dt) override;
    void onDraw() override;

    void placeStick(double scale);
    /// From 1 while the whole ball stands above the ground to 0 once it has sunk.
    double shareOfBallAboveGround() const;

    /// Its origin is the ball's centre.
    Group mGroup;
    SpritePtr mStick;
    SpritePtr mGlow;
    SpritePtr mBall;
    SpritePtr mHighlight;
    /// By how much a hit has swollen the glow.
    double mExtraScale = 0;
    /// Else the ground is drawn over it.
    bool mIsInFront = false;
};

} // namespace plinkaroo
