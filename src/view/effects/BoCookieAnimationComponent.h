#pragma once

#include "view/effects/BubbleEffect.h"

namespace plinkaroo {

/// Crumbs fly off a breakable bubble at each hit. The last hit takes the bubble with them.
class BoCookieAnimationComponent final : public BubbleEffect {
public:
    PLINKAROO_ENTITY(BoCookieAnimationComponent, 62);

    /// For a hit that the bubble's code shows already. It cuts the debris of an earlier one short.
    void crumble();

private:
    void init() override;
    void onTick(double dt) override;
    void onDraw() override;

    bool isBroken() const { return mHitPoints == 0; }
    void onAnimationComplete();

    /// Hidden between hits.
    SpritePtr mSprite;
    int mHitPoints = -1;
};

} // namespace plinkaroo
