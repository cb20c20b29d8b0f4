#pragma once

#include "engine/entity/Observable.h"
#include "engine/input/Event.h"

namespace plinkaroo {

/// Turns the mouse or a finger into messages, and tells of the device's sleep.
class InputService final : public Observable {
public:
    PLINKAROO_ENTITY(InputService, 2);

    static constexpr int MSG_ON_PRESS = 3;
    static constexpr int MSG_ON_RELEASE = 4;
    static constexpr int MSG_ON_MOVE = 5;
    static constexpr int MSG_ON_SLEEP = 6;
    static constexpr int MSG_ON_WAKE = 7;

    InputService();

    /// Delivers what the pointer has done since the last call.
    void poll();

    /// The pointer in window pixels, as of the message delivered last.
    Vec2 position() const { return mPosition; }
    /// The button of the press or release delivered last.
    PointerButton button() const { return mButton; }

    /// While it is off, whatever the pointer does is lost.
    void setEnabled(bool enabled);

    /// At most one press or release in each poll, so that even the quickest tap lasts a tick.
    bool buffering = false;
    bool secondaryButtonEnabled = false;

private:
    void onEvent(const Event& event);

    std::vector<Event> mQueue;
    Vec2 mPosition;
    PointerButton mButton = PointerButton::Primary;
    bool mEnabled = true;
    Connection mEvents;
};

} // namespace plinkaroo
