/*
 * Plays a burst with a random turn, size and blending over a bubble, while each tick fades and
 * shrinks that bubble. The end of the clip removes it, not the end of the fade.
 */
#include "view/effects/BoPopAnimationComponent.h"

#include "engine/core/Random.h"
#include "generated/Resources.h"
#include "view/Scales.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Clip ANI_BUBBLE_POP{res::BUBBLE_POP, "bubble_pop/", 0, 65, 1.0 / 60};

constexpr double ADDITIVE_CHANCE = 0.5;
constexpr double MIN_SCALE = 1.75;
constexpr double MAX_SCALE = 2.25;
constexpr double SHRINK_STEP = 0.05;

} // namespace

void BoPopAnimationComponent::init()
{
    mSprite = playOverBubbles(ANI_BUBBLE_POP, [this] { removeBubble(); });
    mSprite->rotation = unseeded().real(0, 360);
    mSprite->additive = unseeded().real() < ADDITIVE_CHANCE;
    mScale = unseeded().real(MIN_SCALE, MAX_SCALE);
}

void BoPopAnimationComponent::onTick(double)
{
    fadeBubble();
    // From a scale of 1 this takes about 20 ticks, twice as long as the fade from full opacity.
    // Without the clamp the scale would turn negative.
    mGo->scale = std::max(mGo->scale - SHRINK_STEP, 0.0);
}

void BoPopAnimationComponent::onDraw()
{
    mSprite->position = mGo->screenPos;
    mSprite->setScale(artScale(*world) * mScale);
}

} // namespace plinkaroo
