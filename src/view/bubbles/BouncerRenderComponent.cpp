#include "view/bubbles/BouncerRenderComponent.h"

#include "game/Game.h"
#include "game/objects/Bouncer.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"
#include "view/scenery/GroundView.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

constexpr double GLOW_SCALE = 1.2;
constexpr double HIT_HIGHLIGHT_ALPHA = 0.6;
constexpr double HIT_EXTRA_SCALE = 0.1;

/// One tick of what a hit leaves behind.
double decay(double value)
{
    constexpr double FACTOR = 0.95;
    constexpr double NEGLIGIBLE = 0.01;
    return value * FACTOR < NEGLIGIBLE ? 0 : value * FACTOR;
}

} // namespace

void BouncerRenderComponent::init()
{
    game->getLayerAt(Game::LAYER_BACKGROUND).append(mGroup);

    mStick =
        makeSprite(&mGroup, res::SPRITES, SpriteSheet::sequence_lollipop_stickxxx.at(owner<Bouncer>().order));
    mStick->origin = mStick->pivot = {mStick->size().x / 2, 0};
    mGlow = makeCenteredSprite(&mGroup, res::SPRITES, SpriteSheet::FRAME_LOLLIPOP_GLOW);
    mBall = makeCenteredSprite(&mGroup, res::SPRITES, SpriteSheet::FRAME_LOLLIPOP_CIRCLE);
    mHighlight = makeCenteredSprite(&mGroup, res::SPRITES, SpriteSheet::FRAME_LOLLIPOP_CIRCLE);
    mHighlight->additive = true;
    mHighlight->alpha = 0;
    for (Sprite* sprite : {mStick.get(), mGlow.get(), mBall.get(), mHighlight.get()})
        sprite->visible = false;
}

void BouncerRenderComponent::moveToFront()
{
    mGroup.bringToFront();
    mIsInFront = true;
}

void BouncerRenderComponent::onTick(double)
{
    if (std::exchange(owner<Bouncer>().hitFlag, false)) {
        mHighlight->alpha = HIT_HIGHLIGHT_ALPHA;
        mExtraScale = HIT_EXTRA_SCALE;
    }
    mHighlight->alpha = decay(mHighlight->alpha);
    mExtraScale = decay(mExtraScale);
}

void BouncerRenderComponent::onDraw()
{
    for (Sprite* sprite : {mStick.get(), mGlow.get(), mBall.get()})
        sprite->visible = mGo->visible;
    // The highlight fades in its own time, also after the bouncer has sunk.
    mHighlight->visible = mHighlight->alpha > 0;

    const double scale = scaleForWidth(*mBall, 2 * mGo->radius * mGo->scale, *world);
    mGroup.position = mGo->screenPos;
    if (mIsInFront) {
        // As it sinks into the ground, and as it rises from it.
        const Box& gameArea = world->viewport;
        const Box aboveGround{gameArea.minX, gameArea.minY, gameArea.maxX, GroundView::surfaceOf(*world)};
        mGroup.crop = aboveGround.moved(-mGroup.position);
    }
    mBall->setScale(scale);
    mHighlight->setScale(scale);
    mGlow->setScale(GLOW_SCALE * scale + mExtraScale);
    // The glow reaches further than the ball, and would still shine above the ground once the ball has
    // gone under: it fades as the ground takes the ball.
    mGlow->alpha = shareOfBallAboveGround();
    placeStick(scale);
}

double BouncerRenderComponent::shareOfBallAboveGround() const
{
    const double radius = mGo->radius * mGo->scale * world->zoom;
    const double top = mGo->screenPos.y - radius;
    return std::clamp((GroundView::surfaceOf(*world) - top) / (2 * radius), 0.0, 1.0);
}

void BouncerRenderComponent::placeStick(double scale)
{
    const Bouncer& bouncer = owner<Bouncer>();
    const Vec2 footToBall = bouncer.position - bouncer.anchor;
    // It stops a ball's radius short of its foot, which the ground hides.
    const double length = (glm::length(footToBall) - bouncer.radius) * world->zoom + 1;
    const bool isOnTheLeft = bouncer.x < 0.5;

    mStick->scale = {isOnTheLeft ? -scale : scale, length / mStick->size().y};
    mStick->rotation = 90 + angleOf(footToBall);
}

} // namespace plinkaroo
