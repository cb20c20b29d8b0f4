/*
 * Fits a scene's content to its window and turns messages from widgets, the back key and the user
 * into calls of virtual hooks. User changes are heard between onShow() and onHide(), while widgets
 * and the back key are switched together as the scene is activated and deactivated. A subclass
 * that overrides one of these handlers has to call the base version to keep that behaviour.
 */
#include "scene/AbstractScene.h"

#include "app/SoundManager.h"
#include "app/User.h"
#include "engine/Runtime.h"
#include "game/layout/LayoutTools.h"
#include "generated/Resources.h"
#include "scene/overlays/OverlayExit.h"
#include "scene/overlays/OverlayLoading.h"
#include "scene/widgets/BackButton.h"
#include "scene/widgets/ButtonView.h"
#include "scene/widgets/ToggleButtonView.h"

namespace plinkaroo {

void AbstractScene::fitContent()
{
    // Empty content has no size to scale from.
    if (content.contentBounds().isEmpty())
        return;
    const Box window = getWindowBounds();
    // At the default 2 percent, a 1000 x 800 window gets margins of 20 and 16.
    const Vec2 margin = window.size() * (getWindowPaddingPercent() / 100.0);
    Box box = LayoutTools::scaleFit(window.inflated(-margin.x, -margin.y), content.size());
    LayoutTools::align(box, window, 0, 0);
    content.fitInto(box);
}

Box AbstractScene::getWindowBounds() const
{
    return windowBox();
}

void AbstractScene::showChild(SceneKind child, Bag keys)
{
    closeExitOverlay();
    playSfx(res::DIALOG_OPEN);
    openChild(child, std::move(keys));
}

void AbstractScene::closeExitOverlay()
{
    if (auto* overlay = findChild<OverlayExit>())
        overlay->finish();
}

void AbstractScene::enableButtons(bool enabled)
{
    forEachChild<Widget>([enabled](Widget& widget) { widget.set_enabled(enabled); });
    mBackButtonEnabled = enabled;
}

void AbstractScene::disableBackButton()
{
    closeExitOverlay();
    // Lasts until enableButtons() is next called, so a scene that is activated again has its back
    // key on once more.
    mBackButtonEnabled = false;
}

void AbstractScene::playSfx(ResourceId id)
{
    live<SoundManager>().play(id);
}

SceneKind AbstractScene::getLoaderClass() const
{
    return sceneKind<OverlayLoading>();
}

void AbstractScene::onShow()
{
    fitContent();
    forEachChild<ButtonView>([](ButtonView& button) { button.reset(); });
    live<User>().subscribe(*this, {User::MSG_ON_CHANGE});
}

void AbstractScene::onHide()
{
    live<User>().unsubscribe(*this);
}

void AbstractScene::onMessage(Message& message)
{
    switch (message.type) {
    case User::MSG_ON_CHANGE: onUserStateChanged(live<User>()); break;
    case BackButton::MSG_ON_PRESS:
        // Both are needed: disableBackButton() can turn the key off while the scene is still
        // running.
        if (isRunning() && mBackButtonEnabled)
            onBackButton();
        break;
    case ButtonView::MSG_SELECT:
        message.consumed = true;
        // The sender has to put its name into the Bag as a string under KEY_NAME; a plain button
        // has no state, so `on` is fixed.
        onButtonSelect(message.payload<Bag>().get<std::string>(ButtonView::KEY_NAME), true);
        break;
    case ToggleButtonView::MSG_TOGGLE: {
        message.consumed = true;
        const auto& toggle = message.payload<ToggleButtonEvent>();
        onButtonSelect(toggle.name, toggle.on);
        break;
    }
    default: break;
    }
}

} // namespace plinkaroo
