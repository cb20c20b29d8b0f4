/*
 * Builds a draw list anew for each frame and hands it to the GPU. Window events reach onEvent()
 * through the connection made in the constructor and go on to subscribers as messages. While
 * asleep, or without a GPU, present() does nothing.
 */
#include "engine/graphics/RenderService.h"

#include "engine/Runtime.h"

namespace plinkaroo {

RenderService::RenderService()
    : mEvents(runtime().events.connect([this](const Event& event) { onEvent(event); }))
{
    becomeLive(ENTITY_TYPE);
}

void RenderService::init(Callback onReady)
{
    runtime().post(std::move(onReady));
}

void RenderService::present()
{
    Gpu* gpu = platform().gpu();
    if (gpu && !mAsleep)
        gpu->present(buildFrame());
}

const DrawList& RenderService::buildFrame()
{
    mFrame.begin(platform().windowSize(), windowColor);
    // The scene has to be rendered before the overlay, which is to lie on top of it.
    mScene.render(mFrame, {}, 1);
    mOverlay.render(mFrame, {}, 1);
    return mFrame;
}

void RenderService::onEvent(const Event& event)
{
    switch (event.type) {
    case Event::Resized: notify(MSG_ON_RESIZE); break;
    case Event::Activated: notify(MSG_ON_ACTIVATE); break;
    case Event::Deactivated: notify(MSG_ON_DEACTIVATE); break;
    case Event::FullScreenEntered: notify(MSG_ON_ENTER_FULLSCREEN); break;
    case Event::FullScreenLeft: notify(MSG_ON_LEAVE_FULLSCREEN); break;
    default: break;
    }
}

} // namespace plinkaroo
