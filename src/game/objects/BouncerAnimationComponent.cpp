/*
 * Drives a bouncer's position from its state. onTick() compares the state with the one it saw
 * last; on a change enterState() prepares the timer, heights or speeds, and then the state's own
 * method moves the ball in each tick. Rising and bouncing run on damped springs and end in
 * comeToRest(), which returns the bouncer to Idle; sinking runs on the timer and ends in Hidden.
 */
#include "game/objects/BouncerAnimationComponent.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

constexpr double UPRIGHT = -90;
using State = Bouncer::State;

constexpr double RISE_SECONDS = 0.25;
constexpr Ease RISE_EASE = Ease::powIn(2);
constexpr double FALL_SECONDS = 0.75;
constexpr Ease FALL_EASE = Ease::elasticOut(0.3);

/// What both springs keep of their speed in each tick.
constexpr double SPEED_KEPT = 0.9;

constexpr double MAX_SWING = 10;
constexpr double SWING_STIFFNESS = 1000;
constexpr double SWING_FRICTION = 0.9;
constexpr double SWING_REST_SPEED = 0.1;

/// A hit knocks the ball down by the least depth, and by up to the extra one for its speed.
constexpr double KNOCK_DEPTH = 0.1;
constexpr double KNOCK_EXTRA_DEPTH = 0.2;
constexpr double KNOCK_MAX_ENERGY = 10;
constexpr double BOUNCE_STIFFNESS = 500;
constexpr double BOUNCE_REST_SPEED = 0.01;

void comeToRest(Bouncer& bouncer)
{
    // The springs stop near the target, not exactly on it; this closes the gap.
    bouncer.position = bouncer.target;
    bouncer.state = State::Idle;
}

} // namespace

void BouncerAnimationComponent::onTick(double dt)
{
    auto& bouncer = owner<Bouncer>();
    if (std::exchange(mCurrentState, bouncer.state) != bouncer.state)
        enterState(bouncer);

    switch (bouncer.state) {
    case State::Appearing: appear(bouncer, dt); break;
    case State::Bouncing: bounce(bouncer, dt); break;
    case State::Disappearing: disappear(bouncer, dt); break;
    case State::Hidden:
    case State::Idle: break;
    }
}

void BouncerAnimationComponent::enterState(Bouncer& bouncer)
{
    switch (bouncer.state) {
    case State::Appearing:
        mTimer = {RISE_SECONDS};
        mY0 = bouncer.anchor.y;
        mY1 = bouncer.target.y;
        mAngVel = 0;
        mRotation = unseeded().real(-MAX_SWING, MAX_SWING);
        break;
    case State::Bouncing:
        // Down is positive. A hit at speed 5 knocks by 0.1 + 0.2 * 0.5 = 0.2, and from speed 10 on
        // by 0.3.
        bouncer.position.y +=
            KNOCK_DEPTH + KNOCK_EXTRA_DEPTH * std::min(bouncer.energy / KNOCK_MAX_ENERGY, 1.0);
        mVelY = 0;
        break;
    case State::Disappearing:
        mTimer = {FALL_SECONDS};
        // From where the ball is, as it may be lowered in the middle of a rise or a bounce.
        mY0 = bouncer.position.y;
        mY1 = bouncer.anchor.y;
        break;
    case State::Hidden:
    case State::Idle: break;
    }
}

void BouncerAnimationComponent::appear(Bouncer& bouncer, double dt)
{
    const double acceleration = SWING_STIFFNESS * (bouncer.tilt - mRotation) - SWING_FRICTION * mAngVel;
    // SPEED_KEPT applies per tick, not per second, so the tick length shapes the swing. With tilt
    // 5, rotation -5, no speed and a tick of 0.01, the speed becomes 90 and the rotation -4.1.
    mAngVel = (mAngVel + acceleration * dt) * SPEED_KEPT;
    mRotation += mAngVel * dt;

    const double stickLength = bouncer.anchor.y - std::lerp(mY0, mY1, RISE_EASE(mTimer.advance(dt)));
    bouncer.position = bouncer.anchor + directionAt(UPRIGHT + mRotation) * stickLength;
    bouncer.visible = true;

    if (std::abs(mAngVel) < SWING_REST_SPEED)
        comeToRest(bouncer);
}

void BouncerAnimationComponent::bounce(Bouncer& bouncer, double dt)
{
    const double acceleration = -BOUNCE_STIFFNESS * (bouncer.position.y - bouncer.target.y);
    mVelY = (mVelY + acceleration * dt) * SPEED_KEPT;
    bouncer.position.y += mVelY * dt;

    if (std::abs(mVelY) < BOUNCE_REST_SPEED)
        comeToRest(bouncer);
}

void BouncerAnimationComponent::disappear(Bouncer& bouncer, double dt)
{
    const double progress = mTimer.advance(dt);
    bouncer.position.y = std::lerp(mY0, mY1, FALL_EASE(progress));

    // Tests the progress rather than the height, because an elastic ease can reach its end value
    // early.
    if (progress == 1) {
        bouncer.visible = false;
        bouncer.state = State::Hidden;
    }
}

} // namespace plinkaroo
