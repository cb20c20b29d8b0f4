/*
 * Makes one background sprite and lays it out anew at each resize, keeping its proportions.
 */
#include "view/scenery/BgView.h"

#include "engine/Runtime.h"
#include "game/Game.h"

#include <algorithm>

namespace plinkaroo {

void BgView::init()
{
    mScenery = makeSprite(&game->getLayerAt(Game::LAYER_BACKGROUND), game->assets.bg);
    resize();
}

void BgView::resize()
{
    const Vec2 size = mScenery->size();
    // A 500 x 1000 picture over 1000 x 1000 doubles, and its surplus height rises above the top.
    const double scale = std::max(windowSize().x / size.x, world->viewport.height() / size.y);
    mScenery->setScale(scale);
    mScenery->position = {(windowSize().x - size.x * scale) / 2, world->viewport.maxY - size.y * scale};
}

} // namespace plinkaroo
