/*
 * Builds the princess from a fixed sprite with three layers over it, and scales and places them as
 * one group. Ticks feed the blinker while she is idle, and a blink plays on the face layer alone.
 */
#include "view/characters/PrincessView.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"

namespace plinkaroo {
namespace {

constexpr Clip BLINK{res::PRINCESS_1, "princess_1/", 2, 8, 0.04};

constexpr double HEIGHT = 15;
/// Of her top left corner, from the game area's bottom left.
constexpr Vec2 OFFSET{-1.5, -HEIGHT};

} // namespace

void PrincessView::init()
{
    game->getLayerAt(Game::LAYER_BACKGROUND).append(mGroup);
    mGroup.addSprite(res::PRINCESS_1, "princess_1/0000");
    for (SpritePtr* layer : {&mBody, &mFace, &mFront})
        *layer = makeSprite(&mGroup, res::PRINCESS_1);
    setIdle();
    resize();
}

void PrincessView::resize()
{
    mGroup.setScale(scaleForHeight(mGroup, HEIGHT, *world));
    // The offset lifts her top by her full height, so that she stands on the game area's lower
    // edge.
    mGroup.position = Vec2{world->viewport.minX, world->viewport.maxY} + OFFSET * world->zoom;
}

void PrincessView::setIdle()
{
    mIsIdle = true;
    mBody->setTexture(res::PRINCESS_1, "princess_1/0001");
    mFace->setTexture(res::PRINCESS_1, "princess_1/0002");
    mFront->setTexture(res::PRINCESS_1, "princess_1/0009");
    mFace->visible = mFront->visible = true;
}

void PrincessView::onTick(double dt)
{
    // The order matters: the blink timer stands still unless she is idle, and isClosed is read
    // after advance has updated it. Opening needs no clip.
    if (mIsIdle && mBlinker.advance(dt) && mBlinker.isClosed())
        playBlinkAnimation();
}

void PrincessView::playBlinkAnimation()
{
    mFace->play(BLINK);
}

} // namespace plinkaroo
