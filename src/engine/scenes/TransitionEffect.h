#pragma once

namespace plinkaroo {

class Scene;

struct Transition {
    enum Kind {
        Push,   ///< `to` opens above `from`
        Pop,    ///< `from` closes above `to`
        Change, ///< the screen `to` replaces `from`, and is drawn over it meanwhile
    };

    Kind kind = Change;
    Scene* from = nullptr;
    Scene* to = nullptr;
};

/// Animates a transition. The arriving scene has been shown before begin().
class TransitionEffect {
public:
    virtual ~TransitionEffect() = default;

    /// In seconds.
    virtual double duration(const Transition& transition) const = 0;
    virtual void begin(const Transition& transition) = 0;
    /// Every tick, with t running from 0 to exactly 1.
    virtual void progress(const Transition& transition, double t) = 0;
    virtual void end(const Transition& /*transition*/) {}
};

} // namespace plinkaroo
