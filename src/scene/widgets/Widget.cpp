/*
 * Gives buttons and toggles their picture, bounds, input and springing scale. Input messages reach
 * onPress() and onRelease() only while the widget is visible and unlocked; whether the pointer is
 * on it is left to those methods to ask.
 */
#include "scene/widgets/Widget.h"

#include "engine/input/InputService.h"

namespace plinkaroo {
namespace {

constexpr double LOCK_SECONDS = 0.5;

} // namespace

Widget::Widget(Group& parentGroup, const Box& box, ResourceId picture, std::string_view frame)
    : mGroup(&parentGroup), mArt(mGroup.addSprite(picture, frame))
{
    setBounds(box);
}

void Widget::setBounds(const Box& box)
{
    mRect = box;
    mArt.stretchTo(box.size());
    mGroup.position = box.min();
    // With the pivot in the middle, springTo() scales the widget about its centre and not its
    // corner.
    mGroup.pivot = box.size() / 2.0;
}

void Widget::set_enabled(bool enabled)
{
    mEnabled = enabled;
    if (enabled)
        live<InputService>().subscribe(*this);
    else
        live<InputService>().unsubscribe(*this);
}

void Widget::onTick(double dt)
{
    // At 0.2 seconds a tick the lock holds at 0.2 and 0.4 and ends at 0.6. Subclasses that
    // override onTick() must call this one.
    if (mLockTime && (*mLockTime += dt) > LOCK_SECONDS)
        mLockTime.reset();
}

void Widget::onMessage(Message& message)
{
    if (!mGroup.visible || isLocked())
        return;
    if (message.type == InputService::MSG_ON_PRESS)
        onPress(message);
    else if (message.type == InputService::MSG_ON_RELEASE)
        onRelease(message);
}

bool Widget::isUnderPointer() const
{
    return mArt.hitTest(live<InputService>().position());
}

void Widget::springTo(double scale, Ease ease)
{
    mGroup.tweenScale({.to = scale, .seconds = SPRING_SECONDS, .ease = ease});
}

} // namespace plinkaroo
