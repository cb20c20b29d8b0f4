#pragma once

#include "engine/graphics/Sprite.h"
#include "view/AnchoredView.h"

namespace plinkaroo {

/// The stage's landscape. It stands on the game area's bottom, and covers that area's height and the
/// window's width.
class BgView final : public AnchoredView {
public:
    PLINKAROO_ENTITY(BgView, 69);

private:
    void init() override;
    void resize() override;

    SpritePtr mScenery;
};

} // namespace plinkaroo
