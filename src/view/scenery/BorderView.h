#pragma once

#include "engine/graphics/Sprite.h"
#include "view/AnchoredView.h"

namespace plinkaroo {

/// Shades the outside of both walls, when the game area is narrower than the window.
class BorderView final : public AnchoredView {
public:
    PLINKAROO_ENTITY(BorderView, 79);

private:
    void init() override;
    void resize() override;

    SpritePtr mGradientL;
    SpritePtr mGradientR;
};

} // namespace plinkaroo
