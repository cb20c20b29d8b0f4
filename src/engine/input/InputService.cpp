/*
 * Queues pointer events as they arrive and hands them out when poll() is called, while sleep and
 * wake are passed on at once. Before each pointer message the position is updated, and for a press
 * or release the button too, so listeners find the state of that event.
 */
#include "engine/input/InputService.h"

#include "engine/Runtime.h"

namespace plinkaroo {

InputService::InputService()
    : mEvents(runtime().events.connect([this](const Event& event) { onEvent(event); }))
{
    constexpr size_t USUAL_MAX_QUEUED = 16;
    mQueue.reserve(USUAL_MAX_QUEUED);
    becomeLive(ENTITY_TYPE);
}

void InputService::setEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!enabled)
        mQueue.clear();
}

void InputService::onEvent(const Event& event)
{
    switch (event.type) {
    case Event::Sleep: notify(MSG_ON_SLEEP); break;
    case Event::Wake: notify(MSG_ON_WAKE); break;
    case Event::PointerMove:
        // A fast mouse reports many times in a tick, and only its latest place matters.
        if (!mQueue.empty() && mQueue.back().type == Event::PointerMove)
            mQueue.pop_back();
        [[fallthrough]];
    case Event::PointerDown:
    case Event::PointerUp:
        if (mEnabled && (event.button == PointerButton::Primary || secondaryButtonEnabled))
            mQueue.push_back(event);
        break;
    default: break;
    }
}

void InputService::poll()
{
    while (!mQueue.empty()) {
        // Copied and removed before anyone is notified, because a listener may call
        // setEnabled(false), which clears the queue.
        const Event event = mQueue.front();
        mQueue.erase(mQueue.begin());

        mPosition = event.position;
        if (event.type == Event::PointerMove) {
            notify(MSG_ON_MOVE);
            continue;
        }
        mButton = event.button;
        notify(event.type == Event::PointerDown ? MSG_ON_PRESS : MSG_ON_RELEASE);
        // With a move, a press and a release queued, this call sends the move and the press, and
        // the next call sends the release.
        if (buffering)
            return;
    }
}

} // namespace plinkaroo
