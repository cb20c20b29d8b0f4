/*
 * Holds the steps that bubble effects share: a centred sprite on the game area's layer, a clamped
 * fade, and removal through the world, after which the effect must not be used.
 */
#include "view/effects/BubbleEffect.h"

#include "game/Game.h"
#include "game/world/World.h"

#include <algorithm>

namespace plinkaroo {

SpritePtr BubbleEffect::playOverBubbles(const Clip& clip, Callback onEnd) const
{
    SpritePtr sprite = makeSprite(&game->getLayerAt(Game::LAYER_GAME_AREA), clip.atlas);
    sprite->play(clip, std::move(onEnd));
    sprite->center();
    return sprite;
}

void BubbleEffect::fadeBubble() const
{
    mGo->alpha = std::max(mGo->alpha - FADE_STEP, 0.0);
}

void BubbleEffect::removeBubble() const
{
    world->removeBubble(owner<Bo>());
}

} // namespace plinkaroo
