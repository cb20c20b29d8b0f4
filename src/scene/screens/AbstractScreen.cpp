/*
 * Handles the two sheets that screens use: a background that belongs to the ScreenManager, and so
 * survives a change of screen, and a white cover that belongs to one screen and fades with its
 * foreground layer.
 */
#include "scene/screens/AbstractScreen.h"

#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"
#include "engine/scenes/ScreenManager.h"
#include "generated/Resources.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// Covers the window, cut equally on both sides of its longer direction.
class SharedBackground final : public Entity {
public:
    explicit SharedBackground(Group& backdrop) : mSprite(makeCenteredSprite(&backdrop, res::SCREEN_BG))
    {
        live<RenderService>().subscribe(*this, {RenderService::MSG_ON_RESIZE});
        alignBg();
    }

private:
    void onMessage(Message& /*message*/) override { alignBg(); }

    void alignBg()
    {
        const Vec2 ratio = windowSize() / mSprite->size();
        // The larger ratio leaves no gap: a 500 by 500 picture in a 1000 by 500 window is doubled,
        // and loses 250 pixels at the top and at the bottom.
        mSprite->setScale(std::max(ratio.x, ratio.y));
        mSprite->position = windowSize() / 2.0;
    }

    SpritePtr mSprite;
};

} // namespace

void AbstractScreen::addBg()
{
    auto& manager = live<ScreenManager>();
    manager.add<SharedBackground>(manager.backdrop());
}

void AbstractScreen::removeBg()
{
    // Without a background nothing happens, so ScreenGame can call this at every showing.
    if (auto* bg = live<ScreenManager>().findChild<SharedBackground>()) {
        bg->free();
        releaseArt(res::SCREEN_BG);
    }
}

void AbstractScreen::addCover()
{
    mCover = makeSolidSprite(&foreground, WHITE, windowSize());
}

void AbstractScreen::whiteOut(double seconds, Ease ease, Callback onWhite)
{
    addCover();
    foreground.alpha = 0;
    foreground.tweenAlpha({.to = 1, .seconds = seconds, .ease = ease, .onEnd = std::move(onWhite)});
}

void AbstractScreen::onResize()
{
    AbstractScene::onResize();
    // The cover was made for the window's size at that time, and would leave a larger window
    // partly bare.
    if (mCover)
        mCover->stretchTo(windowSize());
}

} // namespace plinkaroo
