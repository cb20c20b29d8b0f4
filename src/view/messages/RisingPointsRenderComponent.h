#pragma once

#include "engine/graphics/Group.h"
#include "game/objects/GoComponent.h"

namespace plinkaroo {

/// Draws rising points, which swell and fade, and then hands them back to the world for their next use.
class RisingPointsRenderComponent final : public GoComponent {
public:
    PLINKAROO_ENTITY(RisingPointsRenderComponent, 91);

    RisingPointsRenderComponent();

private:
    void init() override;
    void onDraw() override;

    void onFinish();

    /// The clip scales the sprite, and the zoom the group.
    Group mNode;
    SpritePtr mSprite;
};

} // namespace plinkaroo
