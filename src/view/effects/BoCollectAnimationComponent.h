#pragma once

#include "view/effects/BubbleEffect.h"

namespace plinkaroo {

/// Flies a collected bubble to the HUD's objective icon, where that was when the flight began.
class BoCollectAnimationComponent final : public BubbleEffect {
public:
    PLINKAROO_ENTITY(BoCollectAnimationComponent, 92);

    static constexpr double DURATION = 2;

    BoCollectAnimationComponent() : BubbleEffect(Phase::POSITION) {}

private:
    void init() override;
    void onTick(double dt) override;

    Interval mInterval{DURATION};
    /// In window pixels.
    Vec2 mStart;
    Vec2 mEnd;
};

} // namespace plinkaroo
