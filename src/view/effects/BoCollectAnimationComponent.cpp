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
double alphaAt(double t)
{
    return std::min(1.0, 4 - 4 * t);
}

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
    mGo->alpha = alphaAt(t);
    mGo->position = world->toWorld(mStart + (mEnd - mStart) * FLIGHT(t), false);
}

} // namespace plinkaroo
