#pragma once

#include "engine/scenes/Scene.h"
#include "scene/ScreenKeys.h"
#include "scene/widgets/ButtonNames.h"

#include <utility>

namespace plinkaroo {

class User;

/// The base of the game's screens, dialogs and overlays. Its widgets and the back key work while it is
/// active, and its content is fitted whenever it is shown or the window changes.
class AbstractScene : public Scene {
public:
    PLINKAROO_ENTITY(AbstractScene, 29);

    /// Reserved.
    static constexpr int MSG_TAP = 37;

    /// By default as large as it fits into the window bounds, less their padding.
    virtual void fitContent();

protected:
    /// `on` is true for a button, and a toggle's state before the flip.
    virtual void onButtonSelect(std::string_view /*button*/, bool /*on*/) {}
    /// Only while the scene is running and its back key is on.
    virtual void onBackButton() {}
    virtual void onUserStateChanged(User& /*user*/) {}
    virtual Box getWindowBounds() const;
    virtual int getWindowPaddingPercent() const { return 2; }

    /// Both open a child scene with a sound, in place of the exit overlay if that is up.
    template <typename Dialog>
    void showDialog(Bag keys = {})
    {
        showChild(sceneKind<Dialog>(), std::move(keys));
    }
    template <typename Overlay>
    void showOverlay(Bag keys = {})
    {
        showChild(sceneKind<Overlay>(), std::move(keys));
    }
    template <typename Screen>
    void changeScreen(Bag keys = {})
    {
        changeTo(sceneKind<Screen>(), std::move(keys));
    }

    /// Adds a child entity of that name.
    template <typename T, typename... Args>
    T& addNamed(std::string_view childName, Args&&... args)
    {
        T& child = add<T>(std::forward<Args>(args)...);
        child.name = childName;
        return child;
    }

    /// Switches the widgets among the scene's own children, and the back key.
    void enableButtons(bool enabled);
    /// Also takes down the exit overlay, where the back key would end the application.
    void disableBackButton();

    static void playSfx(ResourceId id);

    SceneKind getLoaderClass() const override;
    void onShow() override;
    void onActivate() override { enableButtons(true); }
    void onDeactivate() override { enableButtons(false); }
    void onHide() override;
    void onResize() override { fitContent(); }
    void onMessage(Message& message) override;

private:
    void showChild(SceneKind child, Bag keys);
    void closeExitOverlay();

    bool mBackButtonEnabled = false;
};

} // namespace plinkaroo
