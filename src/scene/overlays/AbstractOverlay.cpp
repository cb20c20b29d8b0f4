/*
 * Carries a notice from opening to closing. Each showing listens for presses and clears the
 * early-close mark, activation starts the clock, and a press or a tick past the life ends it. A
 * press counts at once only while the overlay runs; an earlier one is remembered until activation.
 */
#include "scene/overlays/AbstractOverlay.h"

#include "engine/input/InputService.h"
#include "generated/Resources.h"
#include "scene/screens/AbstractScreen.h"
#include "view/TextField.h"

namespace plinkaroo {

std::vector<ResourceId> AbstractOverlay::getRequiredAssets() const
{
    return {res::OVERLAY, res::OVERLAY_FONT};
}

void AbstractOverlay::onCreateScene()
{
    mSprite = &content.addSprite(res::OVERLAY);
}

TextField& AbstractOverlay::createTextField(const Box& box, bool multiline)
{
    return add<TextField>(content, res::OVERLAY_FONT, Align::Center, multiline).setBounds(box);
}

void AbstractOverlay::fill(TextField& field, const std::string& text)
{
    field.setText(text).fit().align9(Align::Center, Align::Center);
}

void AbstractOverlay::fitContent()
{
    // The scale follows the width alone: bounds 600 wide and a picture 1000 wide give 0.6,
    // whatever the heights.
    const Box box = findAncestor<AbstractScreen>()->getOverlayBounds();
    centerIn(box, box.width() / pictureSize().x);
}

void AbstractOverlay::centerIn(const Box& box, double scale)
{
    content.setScale(scale);
    content.position = box.center() - pictureSize() * scale / 2.0;
}

void AbstractOverlay::onShow()
{
    AbstractScene::onShow();
    mMarkedClose = false;
    live<InputService>().subscribe(*this, {InputService::MSG_ON_PRESS});
}

void AbstractOverlay::onActivate()
{
    AbstractScene::onActivate();
    // The transition knows nothing of a window that changed while it ran.
    fitContent();
    // Time spent opening does not count towards the life.
    mPassedTime = 0;
    if (mMarkedClose)
        close();
}

void AbstractOverlay::onHide()
{
    AbstractScene::onHide();
    live<InputService>().unsubscribe(*this);
}

void AbstractOverlay::onTick(double dt)
{
    // The clock advances only while the overlay runs, because the sum stands behind the running
    // check.
    if (isRunning() && (mPassedTime += dt) > mLife)
        close();
}

void AbstractOverlay::onMessage(Message& message)
{
    AbstractScene::onMessage(message);
    if (message.type != InputService::MSG_ON_PRESS)
        return;
    if (isRunning())
        close();
    else
        mMarkedClose = true;
}

} // namespace plinkaroo
