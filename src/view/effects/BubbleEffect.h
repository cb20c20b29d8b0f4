#pragma once

#include "engine/graphics/Sprite.h"
#include "game/objects/GoComponent.h"

namespace plinkaroo {

/// Shows how a bubble goes. The bubble stays in the world until its effect removes it, and the end of a
/// level waits for that, so the effects' lengths set the pace of the game.
class BubbleEffect : public GoComponent {
protected:
    explicit BubbleEffect(int updatePhase = Phase::ANIMATION) : GoComponent(updatePhase) {}

    /// A centred sprite over the bubbles, which has begun to play.
    SpritePtr playOverBubbles(const Clip& clip, Callback onEnd = {}) const;
    /// Of the bubble's opacity, in each tick of its fading.
    static constexpr double FADE_STEP = 0.1;

    /// One tick of the bubble's fading, which stops at 0.
    void fadeBubble() const;
    /// Frees the bubble, and this effect with it.
    void removeBubble() const;
};

} // namespace plinkaroo
