#include "scene/widgets/BackButton.h"

#include "engine/Runtime.h"
#include "engine/scenes/ScreenManager.h"

namespace plinkaroo {

BackButtonListener::BackButtonListener(Callback callback)
{
    mKeys = runtime().keyDown.connect([onBack = std::move(callback)](KeyEvent& event) {
        if (event.keyCode != KEY_BACK)
            return;
        event.propagationStopped = true;
        event.defaultPrevented = true;
        onBack();
    });
}

void BackButton::onBackButton()
{
    live<ScreenManager>().sendToDescendants(MSG_ON_PRESS);
}

} // namespace plinkaroo
