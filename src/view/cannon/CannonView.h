#pragma once

#include "board/BubbleCode.h"
#include "game/GameEntity.h"
#include "view/cannon/MovesCounter.h"

namespace plinkaroo {

/// What surrounds the cannon's two bubbles: a turning swirl, a glow under each, and the moves counter.
class CannonView final : public GameEntity {
public:
    PLINKAROO_ENTITY(CannonView, 70);

private:
    struct Glow {
        SpritePtr sprite;
        int color = BubbleCode::INVALID;
        /// It goes out at once, and fades back in.
        bool lit = true;
    };

    void init() override;
    void onTick(double dt) override;
    void onDraw() override;
    void onMessage(Message& message) override;

    void drawGlow(Glow& glow, int color, Vec2 center, double width) const;

    SpritePtr mSwirlSprite;
    /// Degrees per tick.
    double mAngularVelocity = 2;
    MovesCounter mMoves;
    Glow mGlowCurrent;
    Glow mGlowNext;
};

} // namespace plinkaroo
