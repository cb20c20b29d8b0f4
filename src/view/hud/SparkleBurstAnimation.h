#pragma once

#include "engine/graphics/Sprite.h"
#include "game/GameEntity.h"

namespace plinkaroo {

/// Sparkles once, where a sprite of the HUD is now, and frees itself.
class SparkleBurstAnimation final : public GameEntity {
public:
    PLINKAROO_ENTITY(SparkleBurstAnimation, 65);

    explicit SparkleBurstAnimation(const Sprite& target) : mCenter(target.centerInWindow()) {}

private:
    void init() override;

    Vec2 mCenter;
    SpritePtr mSprite;
};

} // namespace plinkaroo
