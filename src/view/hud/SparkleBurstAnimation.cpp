#include "view/hud/SparkleBurstAnimation.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"

namespace plinkaroo {
namespace {

constexpr Clip ANI_SPARKLE_BURST{res::SPARKLE_BURST, "sparkle_burst/", 0, 51, 1.0 / 60};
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
