#include "scene/widgets/BackButton.h"

#include "engine/Runtime.h"
#include "engine/scenes/ScreenManager.h"

namespace plinkaroo {

BackButtonListener::BackButtonListener()
{
    mKeys = runtime().keyDown.connect([this](KeyEvent& event) {
        if (event.keyCode != KEY_BACK)
            return;
        event.propagationStopped = true;
        event.defaultPrevented = true;
        if (callback)
            callback();
    });
}

bool BackButtonListener::isListening() const
{
    return runtime().keyDown.isConnected(mKeys);
}

void BackButton::onAdd()
{
    // A process that runs the application more than once, as the tests do, needs one for each run.
    if (!_listener || !_listener->isListening()) {
        _listener.emplace();
        _numLive = 0;
    }
    ++_numLive;
    _listener->callback = onBackButton;
}

void BackButton::onFree()
{
    if (--_numLive == 0)
        _listener->callback = {};
    Entity::onFree();
}

void BackButton::onBackButton()
{
    live<ScreenManager>().sendToDescendants(MSG_ON_PRESS);
}

} // namespace plinkaroo
