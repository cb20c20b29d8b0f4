/*
 * Subscribes at init, and drops key presses that come while game is null.
 */
#include "game/level/KeyStroke.h"

#include "engine/Runtime.h"
#include "game/Game.h"

namespace plinkaroo {

void KeyStroke::init()
{
    mKeys = runtime().keyDown.connect([this](const KeyEvent& key) {
        if (game)
            game->onKey(key.keyCode);
    });
}

} // namespace plinkaroo
