#pragma once

#include "view/effects/BubbleEffect.h"

namespace plinkaroo {

/// The bubble shrinks away inside a burst, and no two bursts look quite alike.
class BoPopAnimationComponent final : public BubbleEffect {
public:
    PLINKAROO_ENTITY(BoPopAnimationComponent, 63);

private:
    void init() override;
    void onTick(double dt) override;
    void onDraw() override;

    SpritePtr mSprite;
    double mScale = 1;
};

} // namespace plinkaroo
