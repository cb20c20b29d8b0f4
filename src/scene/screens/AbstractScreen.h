#pragma once

#include "scene/AbstractScene.h"

namespace plinkaroo {

/// A scene that fills the window, and lies at the bottom of the stack.
class AbstractScreen : public AbstractScene {
public:
    PLINKAROO_ENTITY(AbstractScreen, 30);

    /// A white sheet over the whole screen, which the foreground layer's alpha fades.
    void addCover();
    void removeCover() { mCover.reset(); }
    /// Turns the screen white under its cover, and then calls back: what the cover hides may go then.
    void whiteOut(double seconds, Ease ease, Callback onWhite);

    /// Where the dialogs and the overlays above this screen belong, in window pixels.
    virtual Box getDialogBounds() const { return getWindowBounds(); }
    virtual Box getOverlayBounds() const { return getWindowBounds(); }

protected:
    /// The picture behind all screens. It outlasts the screen that adds it.
    static void addBg();
    static void removeBg();

    bool isCovered() const override { return mCover && foreground.alpha == 1; }

    void onResize() override;

private:
    SpritePtr mCover;
};

} // namespace plinkaroo
