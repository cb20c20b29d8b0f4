/*
 * Turns a spinner by a fixed step per tick, and starts the waiting scene once that has loaded and
 * this one runs.
 */
#include "scene/overlays/OverlayLoading.h"

#include "engine/Runtime.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr double DEGREES_PER_TICK = 5;
/// Of the window's height.
constexpr double SPINNER_SIZE = 0.1;

} // namespace

void OverlayLoading::onCreateScene()
{
    mSprite = &content.addSprite(res::LOADLOOP);
    mSprite->centerPivot();
}

void OverlayLoading::fitContent()
{
    const double side = SPINNER_SIZE * windowSize().y;
    content.setScale(side / mSprite->size().x);
    // The pivot is the centre, so in a window 1000 high a spinner of 100 keeps 50 pixels free to
    // the right and below.
    content.position = windowSize() - side;
}

void OverlayLoading::onTick(double /*dt*/)
{
    mSprite->rotation += DEGREES_PER_TICK;
    if (isRunning() && isWaitingSceneLoaded())
        startWaitingScene();
}

} // namespace plinkaroo
