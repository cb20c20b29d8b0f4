/*
 * Animates dialogs and overlays as they open above a screen and close again. The base class turns
 * a push into beginOpening() and open() on the incoming scene, and other permitted transitions
 * into beginClosing() and close() on the outgoing one. The beginnings record the end points of a
 * movement in the effect, and each later step interpolates between them from t alone.
 */
#include "scene/transitions/ChildTransitions.h"

#include "engine/Runtime.h"
#include "engine/scenes/Scene.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr Ease DIALOG_SPRING = Ease::elasticOut(0.7);
constexpr Ease DIALOG_FADE = Ease::powOut(4);
constexpr double DIALOG_START_SCALE = 0.1;
constexpr double DIALOG_START_ALPHA = 0.1;
/// Of its size, as it goes.
constexpr double DIALOG_SHRINK = 0.8;
constexpr double DIM_ALPHA = 0.4;

constexpr Ease SLIDE_IN = Ease::backOut(0.1);
constexpr Ease SLIDE_OUT = Ease::backIn(0.1);
constexpr Ease OVERLAY_FADE = Ease::powOut(2);

bool isOpening(const Transition& transition)
{
    if (transition.kind == Transition::Change)
        throw Error("unsupported operation");
    return transition.kind == Transition::Push;
}

} // namespace

double ChildTransitionEffect::duration(const Transition& transition) const
{
    return isOpening(transition) ? mOpenSeconds : mCloseSeconds;
}

void ChildTransitionEffect::begin(const Transition& transition)
{
    if (isOpening(transition))
        beginOpening(*transition.to);
    else
        beginClosing(*transition.from);
    // Puts the child at its starting pose at once, so that it is not seen at its resting place
    // first.
    progress(transition, 0);
}

void ChildTransitionEffect::progress(const Transition& transition, double t)
{
    if (isOpening(transition))
        open(*transition.to, t);
    else
        close(*transition.from, t);
}

void DialogTransitionEffect::beginOpening(Scene& dialog)
{
    mScale0 = DIALOG_START_SCALE;
    // The fitted scale must be read now, because the first step, at t = 0, already overwrites it
    // with the small one.
    mScale1 = dialog.content.scale.x;
}

void DialogTransitionEffect::open(Scene& dialog, double t)
{
    dialog.content.alpha = std::lerp(DIALOG_START_ALPHA, 1, DIALOG_FADE(t));
    // The elastic curve runs past 1 on its way, and std::lerp extrapolates, so the dialog briefly
    // grows beyond its fitted size before it settles.
    dialog.content.setScale(std::lerp(mScale0, mScale1, DIALOG_SPRING(t)));
    // The dimming is done at half time: 0.2 at t = 0.25, and 0.4 from t = 0.5 on.
    dialog.background.alpha = DIM_ALPHA * std::min(1.0, 2 * t);
}

void DialogTransitionEffect::beginClosing(Scene& dialog)
{
    // Starts from the scale the dialog has now: 1.5 shrinks to 1.2.
    mScale0 = dialog.content.scale.x;
    mScale1 = mScale0 * DIALOG_SHRINK;
}

void DialogTransitionEffect::close(Scene& dialog, double t)
{
    const double gone = DIALOG_FADE(t);
    dialog.content.alpha = 1 - gone;
    dialog.content.setScale(std::lerp(mScale0, mScale1, gone));
    dialog.background.alpha = DIM_ALPHA * (1 - gone);
}

void OverlayMoveIn::beginOpening(Scene& overlay)
{
    // There is no beginClosing() here, so close() goes back between these same two values. The
    // effect that closes an overlay must therefore be the one that opened it.
    mY0 = overlay.content.position.y;
    mY1 = windowSize().y;
}

void OverlayMoveIn::open(Scene& overlay, double t)
{
    overlay.content.position.y = std::lerp(mY1, mY0, SLIDE_IN(t));
}

void OverlayMoveIn::close(Scene& overlay, double t)
{
    overlay.content.position.y = std::lerp(mY0, mY1, SLIDE_OUT(t));
}

void OverlayFadeIn::open(Scene& overlay, double t)
{
    overlay.content.alpha = OVERLAY_FADE(t);
}

void OverlayFadeIn::close(Scene& overlay, double t)
{
    overlay.content.alpha = 1 - OVERLAY_FADE(t);
}

} // namespace plinkaroo
