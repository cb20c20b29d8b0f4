#pragma once

#include "engine/core/Geometry.h"

namespace plinkaroo {

/// The hint that comes with a press or a release. A finger is the primary button.
enum class PointerButton { Primary = 1, Secondary = 3 };

/// Any other key has the code of its character.
inline constexpr int KEY_BACK = 27;
inline constexpr int KEY_SPACE = 32;

/// Something that happened to the window or to the device.
struct Event {
    enum Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        Resized,
        Exposed,
        Activated,
        Deactivated,
        Sleep,
        Wake,
        FullScreenEntered,
        FullScreenLeft,
        Quit,
    };

    Type type = Exposed;
    Vec2 position; ///< in window pixels
    PointerButton button = PointerButton::Primary;
    int keyCode = 0;
};

/// A key on its way through the application's listeners.
struct KeyEvent {
    int keyCode = 0;
    /// No further listener gets it.
    bool propagationStopped = false;
    /// The back key does not end the application.
    bool defaultPrevented = false;
};

} // namespace plinkaroo
