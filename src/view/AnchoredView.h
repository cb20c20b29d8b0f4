#pragma once

#include "game/world/World.h"

namespace plinkaroo {

/// A view that stays where it is put, until the play screen is laid out anew.
class AnchoredView : public GameEntity {
protected:
    /// Places the view for the world's viewport and zoom. Call it at the end of init().
    virtual void resize() = 0;

    /// An override calls the base.
    void onMessage(Message& message) override
    {
        if (message.type == World::MSG_ON_RESIZE)
            resize();
    }
};

} // namespace plinkaroo
