#pragma once

#include "engine/scenes/TransitionEffect.h"

namespace plinkaroo {

/// An effect that opens and closes a child scene. It throws an Error for a change of screens.
class ChildTransitionEffect : public TransitionEffect {
public:
    double duration(const Transition& transition) const final;
    void begin(const Transition& transition) final;
    void progress(const Transition& transition, double t) final;

protected:
    ChildTransitionEffect(double openSeconds, double closeSeconds)
        : mOpenSeconds(openSeconds), mCloseSeconds(closeSeconds)
    {}

    virtual void beginOpening(Scene& /*child*/) {}
    virtual void beginClosing(Scene& /*child*/) {}
    /// Each is first called with t = 0, straight after its beginning.
    virtual void open(Scene& child, double t) = 0;
    virtual void close(Scene& child, double t) = 0;

private:
    double mOpenSeconds;
    double mCloseSeconds;
};

/// A dialog springs up to its fitted size while the screen dims, and shrinks a little as it fades.
class DialogTransitionEffect final : public ChildTransitionEffect {
public:
    DialogTransitionEffect() : ChildTransitionEffect(0.75, 0.5) {}

private:
    void beginOpening(Scene& dialog) override;
    void beginClosing(Scene& dialog) override;
    void open(Scene& dialog, double t) override;
    void close(Scene& dialog, double t) override;

    double mScale0 = 1;
    double mScale1 = 1;
};

/// An overlay rises from below the window to its place, and drops out again.
class OverlayMoveIn final : public ChildTransitionEffect {
public:
    OverlayMoveIn() : ChildTransitionEffect(1, 0.5) {}

private:
    void beginOpening(Scene& overlay) override;
    void open(Scene& overlay, double t) override;
    void close(Scene& overlay, double t) override;

    /// The overlay's top at rest, and when it is out of sight.
    double mY0 = 0;
    double mY1 = 0;
};

class OverlayFadeIn final : public ChildTransitionEffect {
public:
    OverlayFadeIn() : ChildTransitionEffect(0.25, 0.25) {}

private:
    void open(Scene& overlay, double t) override;
    void close(Scene& overlay, double t) override;
};

} // namespace plinkaroo
