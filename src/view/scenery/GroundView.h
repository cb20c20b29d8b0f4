#pragma once

#include "engine/graphics/Sprite.h"
#include "view/AnchoredView.h"

namespace plinkaroo {

/// The strip along the game area's bottom, which the bouncers rise from and the characters stand on.
class GroundView final : public AnchoredView {
public:
    PLINKAROO_ENTITY(GroundView, 76);

    /// The height in the layer below which the ground is solid in every look: above it only its tufts,
    /// flowers and the crests of its edge stand.
    static double surfaceOf(const World& world);

private:
    void init() override;
    void resize() override;

    SpritePtr mSprite;
};

} // namespace plinkaroo
