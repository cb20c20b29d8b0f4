#include "view/effects/BoCollectAnimationComponent.h"

#include "game/world/World.h"
#include "view/hud/Hud.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Ease FLIGHT = Ease::backInOut(0.05);

/// Half as large again at half time, and half its size at the end.
double scaleAt(double t)
{
    return std::min(1 + t, 2.5 - 2 * t);
}

/// It fades in the last quarter.
constexpr double FADE_FROM = 0.75;

} // namespace

void BoCollectAnimationComponent::init()
{
    mStart = world->toScreen(mGo->position, false);
    mEnd = live<Hud>().getTargetIcon().centerInWindow();
}

void BoCollectAnimationComponent::onTick(double dt)
{
    const double t = mInterval.advance(dt);
    if (t >= 1) {
        removeBubble();
        return;
    }
    mGo->scale = scaleAt(t);
    if (t > FADE_FROM)
        mGo->alpha = (1 - t) / (1 - FADE_FROM);
    mGo->position = world->toWorld(mStart + (mEnd - mStart) * FLIGHT(t), false);
}

} // namespace plinkaroo
