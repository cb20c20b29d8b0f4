#pragma once

#include "game/GameEntity.h"

namespace plinkaroo {

/// Brings the window's key presses to the game.
class KeyStroke final : public GameEntity {
public:
    PLINKAROO_ENTITY(KeyStroke, 81);

private:
    void init() override;

    Connection mKeys;
};

} // namespace plinkaroo
