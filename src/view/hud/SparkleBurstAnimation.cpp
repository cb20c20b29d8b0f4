/*
 * Plays one sparkle clip on the HUD's layer and frees itself when that ends. The centre is read at
 * construction, so the burst doesn't follow a target that moves later.
 */
#include "view/hud/SparkleBurstAnimation.h"

#include "game/Game.h"
#include "view/Scales.h"
#include "view/SparkleBurst.h"

namespace plinkaroo {
namespace {

constexpr double WIDTH = 8;

} // namespace

void SparkleBurstAnimation::init()
{
    mSprite = makeSprite(&game->getLayerAt(Game::LAYER_HUD), ANI_SPARKLE_BURST.atlas);
    mSprite->play(ANI_SPARKLE_BURST, [this] { free(); });
    mSprite->center();
    mSprite->position = mCenter;
    mSprite->setScale(scaleForWidth(*mSprite, WIDTH, *world));
}

} // namespace plinkaroo
