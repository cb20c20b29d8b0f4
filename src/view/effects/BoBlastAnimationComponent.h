#pragma once

#include "view/effects/BubbleEffect.h"

#include <array>

namespace plinkaroo {

/// A line blast sends a shock wave to either side, and each other bubble of its row goes up in a flash.
class BoBlastAnimationComponent final : public BubbleEffect {
public:
    PLINKAROO_ENTITY(BoBlastAnimationComponent, 61);

private:
    struct ShockWave {
        /// -1 to the left, 1 to the right.
        double direction;
        /// Null once it has faded.
        SpritePtr sprite;
    };

    void init() override;
    void onTick(double dt) override;
    void onDraw() override;

    void startFlash();
    void startShockWaves();
    void advanceShockWaves();
    Vec2 cellOnScreen() const;
    Vec2 positionOf(const ShockWave& wave) const;

    /// Null for the line blast itself.
    SpritePtr mBlast;
    std::array<ShockWave, 2> mShockWaves{{{-1, nullptr}, {1, nullptr}}};
    /// Window pixels per tick, and window pixels.
    double mSpeed = 15;
    double mTravelDistance = 0;
};

} // namespace plinkaroo
