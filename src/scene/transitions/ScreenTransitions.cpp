/*
 * Fades between two screens by changing the alpha of the white cover in a screen's foreground.
 * Each step wraps the transition in a Change, which checks its kind and gives both scenes as
 * screens. begin() adds the covers that the later steps fade, so it has to come first, and end()
 * takes away the cover of a screen that was revealed.
 */
#include "scene/transitions/ScreenTransitions.h"

#include "scene/screens/AbstractScreen.h"

namespace plinkaroo {
namespace {

struct Change {
    explicit Change(const Transition& transition)
        : from(screenOf(transition, transition.from)), to(screenOf(transition, transition.to))
    {}

    static AbstractScreen& screenOf(const Transition& transition, Scene* scene)
    {
        // Tested before the cast, so that a child scene's transition gives this Error and not a
        // failed cast.
        if (transition.kind != Transition::Change)
            throw Error("unsupported transition");
        return dynamic_cast<AbstractScreen&>(*scene);
    }

    void whitenOldScreen(double t) const { from.foreground.alpha = Ease::powIn(2)(t); }
    void revealNewScreen(double t) const { to.foreground.alpha = 1 - Ease::powOut(2)(t); }

    AbstractScreen& from;
    AbstractScreen& to;
};

} // namespace

void ScreenTransitionEffect::begin(const Transition& transition)
{
    const Change change(transition);
    // Both are covered, but only the new screen's cover fades, from alpha 1 at t = 0 to 0 at t =
    // 1.
    change.from.addCover();
    change.to.addCover();
    progress(transition, 0);
}

void ScreenTransitionEffect::progress(const Transition& transition, double t)
{
    Change(transition).revealNewScreen(t);
}

void ScreenTransitionEffect::end(const Transition& transition)
{
    Change(transition).to.removeCover();
}

void MapTransitionEffect::begin(const Transition& transition)
{
    // Only the screen that fades needs a cover: the map when it is left, the new screen when that
    // is the map.
    const Change change(transition);
    (mType == FROM_MAP ? change.from : change.to).addCover();
    progress(transition, 0);
}

void MapTransitionEffect::progress(const Transition& transition, double t)
{
    if (mType == FROM_MAP)
        Change(transition).whitenOldScreen(t);
    else
        Change(transition).revealNewScreen(t);
}

void MapTransitionEffect::end(const Transition& transition)
{
    // On the way from the map the cover lies on the old screen, and the new one has none to
    // remove.
    if (mType == TO_MAP)
        Change(transition).to.removeCover();
}

} // namespace plinkaroo
