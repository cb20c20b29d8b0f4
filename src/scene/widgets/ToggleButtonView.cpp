/*
 * Draws a two-word switch and flips it when a press and its release both land on it. The
 * constructor fits both words to a common size and shows the first state. After that onRelease()
 * does the work: it locks the switch, reports the old state, flips it and redraws the shadow.
 */
#include "scene/widgets/ToggleButtonView.h"
#include "generated/Resources.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

constexpr double PRESSED_SCALE = 1.1;

/// Of the toggle's size.
constexpr double LABEL_WIDTH = 0.3;
constexpr double LABEL_HEIGHT = 0.35;
constexpr int MIN_LABEL_SIZE = 25;
constexpr int MAX_LABEL_SIZE = 75;
/// Towards the middle, away from the rounded ends.
constexpr double LABEL_SHIFT = 20;

} // namespace

ToggleButtonView::ToggleButtonView(Group& parentGroup, const Box& box, bool on, std::string_view onLabel,
                                   std::string_view offLabel)
    : Widget(parentGroup, box, res::BUTTON),
      mOnLabel(&mGroup, res::OVERLAY_FONT),
      mOffLabel(&mGroup, res::OVERLAY_FONT),
      mShadow(mGroup.addSprite(res::BUTTON_L)),
      mOn(on)
{
    fitLabel(mOnLabel, onLabel);
    fitLabel(mOffLabel, offLabel);
    // Both words at the size of the one that needs the smaller.
    const int size = std::min(mOnLabel.fontSize(), mOffLabel.fontSize());
    for (Text* label : {&mOnLabel, &mOffLabel})
        label->setFontSize(size);
    placeLabel(mOnLabel, LABEL_SHIFT);
    // Each word is centred in an area half as wide as the toggle. At a width of 300 these start at
    // 20 and 130, so the centres lie at 95 and 205 and not at 75 and 225.
    placeLabel(mOffLabel, box.width() / 2 - LABEL_SHIFT);
    showState();
}

void ToggleButtonView::fitLabel(Text& label, std::string_view text) const
{
    label.setText(text);
    // A toggle of 300 by 100 leaves each word 90 by 35.
    label.setBox(mRect.size() * Vec2{LABEL_WIDTH, LABEL_HEIGHT});
    label.fit(MIN_LABEL_SIZE, MAX_LABEL_SIZE);
}

void ToggleButtonView::placeLabel(Text& label, double left) const
{
    label.align9(Box::ofSize(left, 0, mRect.width() / 2, mRect.height()), Align::Center, Align::Center);
}

void ToggleButtonView::showState()
{
    mShadow.setTexture(mOn ? res::BUTTON_L : res::BUTTON_R);
    mShadow.stretchTo(mRect.size());
}

void ToggleButtonView::onPress(Message& /*message*/)
{
    if (!isUnderPointer())
        return;
    mPressed = true;
    springTo(PRESSED_SCALE, STIFF_SPRING);
}

void ToggleButtonView::onRelease(Message& /*message*/)
{
    // Done for a release anywhere, so that a finger that slid off does not leave the switch
    // enlarged.
    springTo(1, STIFF_SPRING);
    if (!std::exchange(mPressed, false) || !isUnderPointer())
        return;

    lock();
    // Sent before the flip, so a handler finds the old state both in the event and in isOn(), and
    // has to negate it to get the new one.
    sendToAncestors(MSG_TOGGLE, ToggleButtonEvent{name, mOn});
    mOn = !mOn;
    showState();
}

} // namespace plinkaroo
