/*
 * Places a node in its group and window, passes drawing on to renderContent, and steps tweens and
 * keyframe clips tick by tick. Starting an animation registers the node with the animator, and
 * animate answers whether anything is still running. A finished animation hands its callback out
 * through `ended` instead of calling it, so the node is no longer being worked on when the
 * callback runs.
 */
#include "engine/graphics/Node.h"

#include "engine/Runtime.h"
#include "engine/graphics/Group.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkaroo {

Node::~Node()
{
    detach();
    if (mAnimatorSlot >= 0)
        runtime().animator.remove(*this);
}

void Node::centerPivot()
{
    const Box content = contentBounds();
    pivot = content.isEmpty() ? Vec2{} : content.center();
}

void Node::center()
{
    centerPivot();
    origin = pivot;
}

void Node::stretchTo(Vec2 wanted)
{
    const Vec2 own = size();
    if (own.x > 0 && own.y > 0)
        scale = wanted / own;
}

void Node::fitInto(const Box& box)
{
    if (contentBounds().isEmpty())
        return;
    // The scale must change first, because bounds() depends on it.
    stretchTo(box.size());
    position += box.min() - bounds().min();
}

Vec2 Node::size() const
{
    const Box content = contentBounds();
    return content.isEmpty() ? Vec2{} : content.size();
}

Transform Node::transform() const
{
    const Vec2 right = rotation == 0 ? Vec2{1, 0} : directionAt(rotation);
    Transform result{right * scale.x, Vec2{-right.y, right.x} * scale.y};
    // The pivot lands on position + pivot - origin whatever the scale and rotation. Along x, with
    // position 100, origin 0, pivot 10 and scale 2, the offset is 100 + 10 - 20 = 90, and the
    // pivot lies at 90 + 20 = 110.
    result.offset = position + (pivot - origin) - result(pivot);
    return result;
}

Transform Node::toWindow() const
{
    return mGroup ? mGroup->toWindow() * transform() : transform();
}

void Node::detach()
{
    if (mGroup)
        mGroup->erase(*this);
}

void Node::bringToFront()
{
    if (mGroup)
        mGroup->append(*this);
}

void Node::sendToBack()
{
    if (mGroup)
        mGroup->prepend(*this);
}

void Node::render(DrawList& frame, const Transform& groupToWindow, double groupAlpha) const
{
    if (visible && alpha > 0)
        renderContent(frame, groupToWindow * transform(), groupAlpha * std::min(alpha, 1.0));
}

void Node::startAnimating()
{
    runtime().animator.add(*this);
}

void Node::start(Property property, double from, Tween tween)
{
    const Interval clock{tween.seconds};
    mTweens[property] = {std::move(tween), from, clock, true};
    startAnimating();
}

void Node::stopTweens()
{
    mTweens = {};
}

void Node::playKeyframes(std::span<const Keyframe> keys, Callback onEnd)
{
    // There must be at least one key, as front() is read below.
    mKeys = keys;
    mKeyTime = 0;
    mOnKeysEnd = std::move(onEnd);
    setScale(keys.front().scale);
    alpha = keys.front().alpha;
    startAnimating();
}

void Node::set(Property property, double value)
{
    if (property == SCALE)
        setScale(value);
    else if (property == ALPHA)
        alpha = value;
    else
        rotation = value;
}

bool Node::animate(double dt, Callback& ended)
{
    for (const Property property : {SCALE, ALPHA, ROTATION}) {
        if (mTweens[property].running)
            advanceTween(property, dt, ended);
    }
    // Runs after the tweens, so the clip's scale and alpha win over theirs.
    if (!mKeys.empty())
        advanceKeyframes(dt, ended);
    return !mKeys.empty() || std::ranges::any_of(mTweens, &RunningTween::running);
}

void Node::advanceTween(Property property, double dt, Callback& ended)
{
    auto& [tween, from, clock, running] = mTweens[property];
    const double t = clock.advance(dt);
    set(property, std::lerp(from, tween.to, tween.ease(t)));
    if (t < 1)
        return;

    // A tween that ends while `ended` is already filled stays running at its end, and hands over
    // its callback on a later tick.
    if (tween.yoyo) {
        std::swap(from, tween.to);
        clock.elapsed = 0;
    } else if (!ended) {
        ended = std::exchange(tween.onEnd, {});
        running = false;
    }
}

void Node::advanceKeyframes(double dt, Callback& ended)
{
    mKeyTime += dt;
    // One long tick may pass several keys, and the time left over carries on. With keys 0.1 and
    // 0.2 seconds long and 0.25 elapsed, the first is dropped, 0.15 remains and t is 0.75. Keys of
    // zero length are passed here too, so they never reach the division below.
    while (mKeys.size() > 1 && mKeyTime >= mKeys.front().secondsToNext) {
        mKeyTime -= mKeys.front().secondsToNext;
        mKeys = mKeys.subspan(1);
    }

    const bool atLastKey = mKeys.size() == 1;
    const Keyframe& key = mKeys.front();
    const Keyframe& next = atLastKey ? key : mKeys[1];
    const double t = atLastKey ? 0 : mKeyTime / key.secondsToNext;
    setScale(std::lerp(key.scale, next.scale, t));
    alpha = std::lerp(key.alpha, next.alpha, t);

    if (atLastKey && !ended) {
        ended = std::exchange(mOnKeysEnd, {});
        mKeys = {};
    }
}

} // namespace plinkaroo
