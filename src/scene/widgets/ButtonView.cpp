/*
 * Turns a press and a release on the same button into one MSG_SELECT. onPress() sets mPressed, and
 * onRelease() trades it for mSelected if the pointer is still on the button. select() then
 * reports, at once when the delay is zero and otherwise from onTick(), and locks the button
 * against a quick second tap.
 */
#include "scene/widgets/ButtonView.h"

#include "app/SoundManager.h"
#include "engine/Runtime.h"
#include "engine/core/Bag.h"
#include "generated/Resources.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr double PRESSED_SCALE = 1.2;
constexpr int MIN_LABEL_SIZE = 10;
constexpr int MAX_LABEL_SIZE = 200;

} // namespace

void ButtonView::setLabel(std::string_view text, bool multiline, Vec2 relativeSize, ResourceId font)
{
    // A second call replaces the earlier label.
    Text& label = mLabel1.emplace(&mGroup, font);
    label.setText(text);
    label.setMultiline(multiline);
    label.setBox(mRect.size() * relativeSize);
    label.fit(MIN_LABEL_SIZE, MAX_LABEL_SIZE);
    label.align9(Box::ofSize({}, mRect.size()), Align::Center, Align::Center);
}

void ButtonView::set_enabled(bool enabled)
{
    Widget::set_enabled(enabled);
    if (!enabled)
        mSelected = false;
}

void ButtonView::setVisible(bool visible)
{
    mGroup.visible = visible;
    // Without this a button hidden while pressed would come back enlarged and still count as
    // pressed.
    if (!visible && std::exchange(mPressed, false))
        reset();
}

void ButtonView::reset()
{
    mGroup.stopTweens();
    mGroup.setScale(1);
}

void ButtonView::onPress(Message& message)
{
    if (mSelected || mPressed || !isUnderPointer())
        return;
    mPressed = true;
    springTo(PRESSED_SCALE, SOFT_SPRING);
    live<SoundManager>().play(res::BUTTON_CLICK);
    message.consumed = true;
}

void ButtonView::onRelease(Message& message)
{
    if (!std::exchange(mPressed, false))
        return;
    // Comes before the pointer is checked, so that the button also shrinks back when the finger
    // has slid off, which cancels the tap.
    springTo(1, STIFF_SPRING);
    if (!isUnderPointer())
        return;

    mSelected = true;
    mTimePress = timeBase().elapsed();
    if (delay == 0)
        select();
    message.consumed = true;
}

void ButtonView::onTick(double dt)
{
    // The base class counts the lock down here; without the call the button would stay locked
    // after its first report.
    Widget::onTick(dt);
    // With a delay of 0.25, a release at 10.0 is reported on the first tick later than 10.25 plus
    // the slack.
    if (mSelected && timeBase().elapsed() - mTimePress > delay + Interval::SLACK)
        select();
}

void ButtonView::select()
{
    sendToAncestors(MSG_SELECT, Bag().set(KEY_NAME, name));
    lock();
    mSelected = false;
}

} // namespace plinkaroo
