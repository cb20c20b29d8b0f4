#pragma once

#include "engine/entity/Entity.h"

namespace plinkaroo {

/// Takes the device's back key away from the platform, which would end the application.
class BackButtonListener {
public:
    explicit BackButtonListener(Callback callback);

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
    static void onBackButton();

    BackButtonListener mListener{onBackButton};
};

} // namespace plinkaroo
