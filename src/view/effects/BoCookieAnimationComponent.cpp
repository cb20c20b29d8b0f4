#include "view/effects/BoCookieAnimationComponent.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"

namespace plinkaroo {
namespace {

constexpr Clip ANI_COOKIE_DEBRIS{res::COOKIE_DEBRIS, "cookie_debris/", 0, 49, 1.0 / 60};
constexpr double DEBRIS_SCALE = 2.5;
constexpr std::string_view FIRST_FRAME = "cookie_debris/0001";

/// By the hit points that are left.
constexpr std::array HIT_SOUNDS{res::HIT_BREAKABLE1, res::HIT_BREAKABLE2, res::HIT_BREAKABLE3};

} // namespace

void BoCookieAnimationComponent::init()
{
    // Kept for every hit, so it stays under the bubbles that come into view after the first.
    mSprite =
        makeCenteredSprite(&game->getLayerAt(Game::LAYER_GAME_AREA), ANI_COOKIE_DEBRIS.atlas, FIRST_FRAME);
    mSprite->visible = false;
    onDraw();
}

void BoCookieAnimationComponent::crumble()
{
    mHitPoints = BubbleCode::getHitPoints(owner<Bo>().code);
    if (mHitPoints >= 0 && mHitPoints < std::ssize(HIT_SOUNDS))
        game->playSfx(HIT_SOUNDS[mHitPoints]);
    mSprite->visible = true;
    mSprite->play(ANI_COOKIE_DEBRIS, [this] { onAnimationComplete(); });
}

void BoCookieAnimationComponent::onAnimationComplete()
{
    mSprite->visible = false;
    if (isBroken())
        removeBubble();
}

void BoCookieAnimationComponent::onTick(double)
{
    if (isBroken())
        fadeBubble();
}

void BoCookieAnimationComponent::onDraw()
{
    mSprite->position = mGo->screenPos;
    mSprite->setScale(artScale(*world) * DEBRIS_SCALE);
}

} // namespace plinkaroo
