/*
 * Places two copies of one sprite frame along the walls, the right one mirrored, and stretches
 * both to the window's height.
 */
#include "view/scenery/BorderView.h"

#include "engine/Runtime.h"
#include "game/Game.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

namespace plinkaroo {
namespace {

/// The artwork lies to the left of its wall.
SpritePtr makeStrip(Group& layer)
{
    SpritePtr strip = makeSprite(&layer, res::SPRITES, SpriteSheet::FRAME_BORDER);
    // With its right edge as the origin, the strip's position is simply that of its wall.
    strip->origin = strip->pivot = {strip->size().x, 0};
    return strip;
}

} // namespace

void BorderView::init()
{
    mGradientL = makeStrip(game->getLayerAt(Game::LAYER_BACKGROUND));
    mGradientR = makeStrip(game->getLayerAt(Game::LAYER_BACKGROUND));
    resize();
}

void BorderView::resize()
{
    const double stretch = windowSize().y / mGradientL->size().y;
    mGradientL->position.x = world->viewport.minX;
    mGradientL->scale = {1, stretch};
    mGradientR->position.x = world->viewport.maxX;
    // The negative scale flips the strip about that edge, out to the right.
    mGradientR->scale = {-1, stretch};
    mGradientL->visible = mGradientR->visible = world->viewport.minX > 0;
}

} // namespace plinkaroo
