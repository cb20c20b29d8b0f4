#pragma once

#include "engine/entity/Entity.h"

#include <optional>

namespace plinkaroo {

/// Takes the device's back key away from the platform, which would end the application, and hands it to
/// its callback.
class BackButtonListener {
public:
    /// Listens to the application that runs now.
    BackButtonListener();

    bool isListening() const;

    /// None while no BackButton lives: the key is then kept and does nothing.
    Callback callback;

private:
    Connection mKeys;
};

/// Turns the back key into a message.
class BackButton final : public Entity {
public:
    PLINKAROO_ENTITY(BackButton, 4);

    /// To all descendants of the screen manager.
    static constexpr int MSG_ON_PRESS = 2;

private:
    void onAdd() override;
    void onFree() override;

    static void onBackButton();

    /// Made when the first BackButton is added, and kept for the rest of the run, so that the back key
    /// never ends the application, also while no BackButton lives.
    static inline std::optional<BackButtonListener> _listener;
    /// Those added and not yet freed. The last to go takes the listener's callback with it.
    static inline int _numLive = 0;
};

} // namespace plinkaroo
