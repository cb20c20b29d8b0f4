#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ease.h"
#include "engine/graphics/Transform.h"

#include <array>
#include <memory>
#include <span>

namespace plinkaroo {

class Animator;
class DrawList;
class Group;

/// Moves one property of a node from its present value to another.
struct Tween {
    double to = 0;
    double seconds = 0;
    Ease ease;
    /// May do anything, even destroy the node.
    Callback onEnd;
    /// Runs back and forth without end.
    bool yoyo = false;
};

/// A node's scale and opacity at one moment of a keyframe clip.
struct Keyframe {
    double scale = 1;
    double alpha = 1;
    double secondsToNext = 0;
};

/// Something in the scene graph: a Group, a Sprite or a Text.
///
/// A node belongs to whoever holds its handle, not to the group that it is in. When it goes it
/// leaves that group, and its animations end without calling back.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// Where `origin` lies in the group, before scaling and rotation.
    Vec2 position;
    /// A point of the node's own space.
    Vec2 origin;
    /// The point of the node's own space that scaling and rotation leave in place.
    Vec2 pivot;
    /// Negative to mirror.
    Vec2 scale{1, 1};
    /// Degrees, clockwise.
    double rotation = 0;
    /// Multiplies down the tree. Anything outside 0 to 1 counts as the nearer end.
    double alpha = 1;
    bool visible = true;

    void setScale(double uniform) { scale = Vec2(uniform); }
    /// Puts the pivot at the centre of the content as it is now.
    void centerPivot();
    /// Puts both origin and pivot there.
    void center();
    /// Scales the content to a size in the group's units.
    void stretchTo(Vec2 wanted);
    /// Scales and moves the node so that its content fills a box of the group's space.
    void fitInto(const Box& box);

    /// The content in the node's own space; for a group, that of its visible children.
    virtual Box contentBounds() const = 0;
    /// The content's own size, whatever the node's scale; zero when there is none.
    Vec2 size() const;
    /// The content in the group's space.
    Box bounds() const { return transform()(contentBounds()); }

    /// From the node's own space into its group's, and into window pixels.
    Transform transform() const;
    Transform toWindow() const;
    /// The centre of the content in window pixels.
    Vec2 centerInWindow() const { return toWindow()(contentBounds().center()); }
    /// Whether a window point lies within the content's bounds on screen.
    bool hitTest(Vec2 windowPoint) const { return toWindow()(contentBounds()).contains(windowPoint); }

    Group* group() const { return mGroup; }
    void detach();
    void bringToFront();
    void sendToBack();

    /// Each replaces the tween of that property that is running. The scale is uniform.
    void tweenScale(Tween tween) { start(SCALE, scale.x, std::move(tween)); }
    void tweenAlpha(Tween tween) { start(ALPHA, alpha, std::move(tween)); }
    void tweenRotation(Tween tween) { start(ROTATION, rotation, std::move(tween)); }
    void stopTweens();

    /// Runs once through the keys, which must outlive the clip, straight from each to the next.
    void playKeyframes(std::span<const Keyframe> keys, Callback onEnd);

    /// Adds the node to a frame.
    void render(DrawList& frame, const Transform& groupToWindow, double groupAlpha) const;

protected:
    Node() = default;

    virtual void renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const = 0;

    /// Advances the node's animations. The first one that ends puts its callback into `ended`, for
    /// the caller to run. Says whether any is left.
    virtual bool animate(double dt, Callback& ended);
    /// Has animate() called every tick until it answers false.
    void startAnimating();

private:
    friend Animator;
    friend Group;

    enum Property { SCALE, ALPHA, ROTATION, NUM_PROPERTIES };

    struct RunningTween {
        Tween tween;
        double from = 0;
        Interval clock;
        bool running = false;
    };

    void start(Property property, double from, Tween tween);
    void set(Property property, double value);
    void advanceTween(Property property, double dt, Callback& ended);
    void advanceKeyframes(double dt, Callback& ended);

    Group* mGroup = nullptr;
    Node* mPrevious = nullptr;
    Node* mNext = nullptr;

    int mAnimatorSlot = -1;
    std::array<RunningTween, NUM_PROPERTIES> mTweens;
    std::span<const Keyframe> mKeys;
    double mKeyTime = 0;
    Callback mOnKeysEnd;
};

} // namespace plinkaroo
