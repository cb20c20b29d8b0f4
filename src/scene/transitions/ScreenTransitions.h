#pragma once

#include "engine/scenes/TransitionEffect.h"

namespace plinkaroo {

/// A change between the map and another screen by way of their white covers. It throws an Error for
/// the opening or closing of a child scene.
class WhiteOutEffect : public TransitionEffect {
public:
    enum Type { FROM_MAP = 1, TO_MAP = 2 };

    explicit WhiteOutEffect(Type type) : mType(type) {}

protected:
    Type mType;
};

/// Between the map and the game. Each way, the screen that is left has turned white by itself, so that
/// its art can go before the next screen's comes; the next one is revealed.
class ScreenTransitionEffect final : public WhiteOutEffect {
public:
    using WhiteOutEffect::WhiteOutEffect;

    double duration(const Transition& /*transition*/) const override
    {
        return mType == FROM_MAP ? 0.75 : 0.375;
    }
    void begin(const Transition& transition) override;
    void progress(const Transition& transition, double t) override;
    void end(const Transition& transition) override;
};

/// Between the map and the screen that changes its stage, which shows nothing.
class MapTransitionEffect final : public WhiteOutEffect {
public:
    using WhiteOutEffect::WhiteOutEffect;

    double duration(const Transition& /*transition*/) const override { return 1; }
    void begin(const Transition& transition) override;
    void progress(const Transition& transition, double t) override;
    void end(const Transition& transition) override;
};

} // namespace plinkaroo
