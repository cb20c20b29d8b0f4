#include "view/scenery/GroundView.h"

#include "game/Game.h"
#include "view/Scales.h"

namespace plinkaroo {
namespace {

constexpr double HEIGHT = 4;
constexpr double FLATTENING = 0.9;
/// In pixels, so that no seam shows along the bottom.
constexpr double OVERLAP = 1;
/// Of the strip's height, from its top.
constexpr double SURFACE_DEPTH = 0.36;

double heightOnScreen(const World& world)
{
    return HEIGHT * FLATTENING * world.zoom;
}

} // namespace

double GroundView::surfaceOf(const World& world)
{
    return world.viewport.maxY + OVERLAP - (1 - SURFACE_DEPTH) * heightOnScreen(world);
}

void GroundView::init()
{
    mSprite = makeSprite(&game->getLayerAt(Game::LAYER_BACKGROUND), game->assets.ground);
    mSprite->origin = mSprite->pivot = {mSprite->size().x / 2, mSprite->size().y};
    resize();
}

void GroundView::resize()
{
    mSprite->scale = Vec2{1, FLATTENING} * scaleForHeight(*mSprite, HEIGHT, *world);
    mSprite->position = {world->viewport.center().x, world->viewport.maxY + OVERLAP};
}

} // namespace plinkaroo
