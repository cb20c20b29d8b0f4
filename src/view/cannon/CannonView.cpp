/*
 * Draws the swirl, the two glows and the moves counter around the cannon. Messages only switch the
 * glows' `lit` flags or refit the counter; onDraw() reads the flags and fades the glows, and takes
 * the colours and the number of moves straight from the game. onTick() turns the swirl at a steady
 * speed, until the moves are spent and it runs down.
 */
#include "view/cannon/CannonView.h"

#include "game/Game.h"
#include "game/cannon/CannonObject.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"

#include <cmath>

namespace plinkaroo {
namespace {

constexpr double SWIRL_WIDTH = 6;
// Applied in each tick once the moves are spent: 2 degrees become 1.96, then about 1.92, and half
// the speed is left after some 35 ticks.
constexpr double SWIRL_BRAKE = 0.98;

/// The cloud lies on a circle whose top is the cannon, at this angle from its bottom.
constexpr double CLOUD_LOOP_RADIUS = 1.8;
constexpr double CLOUD_LOOP_DEGREES = -58;

constexpr double GLOW_WIDTH = 3;
/// The share of what is missing that each draw makes up.
constexpr double GLOW_FADE_IN = 0.2;
/// Then it is lit at once.
constexpr double GLOW_NEARLY_LIT = 0.01;

} // namespace

void CannonView::init()
{
    // The order of adding stacks them: swirl, cloud, glows, and the count on top.
    Group& layer = game->getLayerAt(Game::LAYER_BACKGROUND);
    mSwirlSprite = makeCenteredSprite(&layer, res::SPRITES, SpriteSheet::FRAME_CANNON_BG);
    mSwirlSprite->additive = true;
    layer.append(mMoves.cloud());
    // The first frame is a placeholder. A glow's colour starts as INVALID, so the first standard
    // colour drawn sets its own frame.
    for (Glow* glow : {&mGlowCurrent, &mGlowNext})
        glow->sprite =
            makeCenteredSprite(&layer, res::SPRITES, SpriteSheet::sequence_bubble_glow_colorxxx[0]);
    layer.append(mMoves.text());

    game->subscribe(*this, {Game::MSG_ON_BULLET_FIRE, Game::MSG_ON_BULLET_RETURN,
                            Game::MSG_ON_CANNON_ANIM_START, Game::MSG_ON_CANNON_ANIM_FINISH});
}

void CannonView::onMessage(Message& message)
{
    switch (message.type) {
    case Game::MSG_ON_BULLET_FIRE: mGlowCurrent.lit = false; break;
    case Game::MSG_ON_BULLET_RETURN: mGlowCurrent.lit = true; break;
    case Game::MSG_ON_CANNON_ANIM_START: mGlowCurrent.lit = mGlowNext.lit = false; break;
    case Game::MSG_ON_CANNON_ANIM_FINISH: mGlowCurrent.lit = mGlowNext.lit = true; break;
    case World::MSG_ON_RESIZE: mMoves.refit(); break;
    default: break;
    }
}

void CannonView::onTick(double)
{
    // The counter learns the number of moves in draw(), so a tick goes by the count last drawn.
    mMoves.tick();
    if (mMoves.isSpent())
        mAngularVelocity *= SWIRL_BRAKE;
    mSwirlSprite->rotation += mAngularVelocity;
}

void CannonView::onDraw()
{
    mSwirlSprite->position = world->focalPoint;
    mSwirlSprite->setScale(scaleForWidth(*mSwirlSprite, SWIRL_WIDTH, *world));

    // The first term leads from the cannon to the circle's centre, the second from there to the
    // cloud. Both are in world units until the zoom is applied below.
    const Vec2 cloudOffset = CLOUD_LOOP_RADIUS * (Vec2{0, 1} + directionAt(90 - CLOUD_LOOP_DEGREES));
    mMoves.draw(game->numMovesLeft, world->focalPoint + cloudOffset * world->zoom, *world);

    const Vec2 nextPoint = world->toScreen(world->cannon->getNextPos(), true);
    drawGlow(mGlowCurrent, game->currentBulletType, world->focalPoint, GLOW_WIDTH);
    drawGlow(mGlowNext, game->nextBulletType, nextPoint, GLOW_WIDTH * CannonObject::NEXT_BULLET_SCALE);
}

void CannonView::drawGlow(Glow& glow, int color, Vec2 center, double width) const
{
    Sprite& sprite = *glow.sprite;
    // Other bullets have no glow. The sprite then keeps its colour and alpha for the next standard
    // one.
    sprite.visible = BubbleCode::isStandard(color);
    if (!sprite.visible)
        return;

    if (color != glow.color) {
        glow.color = color;
        sprite.setFrame(SpriteSheet::pick(SpriteSheet::sequence_bubble_glow_colorxxx, color));
    }
    sprite.position = center;
    sprite.setScale(scaleForWidth(sprite, width, *world));
    // From dark, the alpha goes 0.2, 0.36, 0.488 and so on. It would only creep towards 1, so the
    // check below ends the fade, at the 21st draw.
    sprite.alpha = glow.lit ? std::lerp(sprite.alpha, 1.0, GLOW_FADE_IN) : 0;
    if (1 - sprite.alpha < GLOW_NEARLY_LIT)
        sprite.alpha = 1;
}

} // namespace plinkaroo
