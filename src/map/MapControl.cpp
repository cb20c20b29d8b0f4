/*
 * Ties a control's enabled state to its subscription for presses and releases, which it hands on
 * to the subclass.
 */
#include "map/MapControl.h"

#include "engine/input/InputService.h"

namespace plinkaroo {

void MapControl::enable()
{
    mEnabled = leadsAnywhere();
    if (mEnabled)
        live<InputService>().subscribe(*this, {InputService::MSG_ON_PRESS, InputService::MSG_ON_RELEASE});
}

void MapControl::disable()
{
    mEnabled = false;
    live<InputService>().unsubscribe(*this);
    cancelPress();
}

Vec2 MapControl::pointer()
{
    return live<InputService>().position();
}

void MapControl::onMessage(Message& message)
{
    // A release gets through even when consumed, so that a held press can end.
    if (message.type == InputService::MSG_ON_PRESS && !message.consumed)
        onPress();
    else if (message.type == InputService::MSG_ON_RELEASE)
        onRelease();
}

} // namespace plinkaroo
