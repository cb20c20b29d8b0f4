#pragma once

#include "engine/core/Ease.h"
#include "game/GameEntity.h"

namespace plinkaroo {

/// The gap keeper. It scrolls the grid, by moving the cannon in the world, so that the same space stays
/// free below the lowest bubble, but never so far that the ceiling comes down into the game area.
class CannonGapComponent final : public GameEntity {
public:
    PLINKAROO_ENTITY(CannonGapComponent, 86);

    /// How far the cannon would have to move down for the wanted gap, to the nearest unit.
    static double gapError(const World& field);

    /// Scrolls the visible rows out of view and then calls back, whatever else happens meanwhile.
    void moveUp(Callback onEnd);

private:
    enum class State { Idle = 0, Waiting = 1, Moving = 2 };

    void init() override;
    void onTick(double dt) override;
    void onMessage(Message& message) override;

    void placeCannon();
    void correctGap();
    void descend(double distance);
    void move(double distance, double duration, Ease ease);
    void advanceMove(double dt);
    void enter(State state);
    void disableInput();
    void enableInput();

    State mState = State::Idle;
    double mStartY = 0;
    /// Positive moves the cannon down in the world, and so the grid up on the screen.
    double mTravelDistance = 0;
    Interval mInterval;
    Ease mInterpolation;
    /// From a snap until its descent.
    Interval mWaitingPeriod;
    Callback mOnTween;
};

} // namespace plinkaroo
