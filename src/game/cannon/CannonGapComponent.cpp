/*
 * Keeps the wanted gap by changing the cannon's height, as a state machine of Idle, Waiting and
 * Moving. The get-ready message places the cannon and each snap measures the gap again; a needed
 * correction becomes a timed move, which the tick carries out. The collision planes depend on the
 * cannon's position and are synced after each change. Input is held back through the game's flags,
 * and released at a different moment for each kind of move.
 */
#include "game/cannon/CannonGapComponent.h"

#include "game/Game.h"
#include "game/shot/PlaneCollision.h"
#include "game/solver/Solver.h"
#include "game/world/World.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

constexpr Ease EASE_INTRO = Ease::powOut(2);
constexpr Ease EASE_INCREMENT = Ease::powOut(5);
constexpr Ease EASE_DECREMENT_FROM_REST = Ease::powInOut(2);
constexpr Ease EASE_DECREMENT_UNDER_WAY = Ease::powOut(3);
constexpr Ease EASE_MOVE_UP = Ease::powOut(2);
constexpr double MOVE_UP_SECONDS = 1;

/// Less than this is no distance at all.
constexpr double MIN_TRAVEL = 0.001;

double wantedGap(const Game& game)
{
    return C::BUBBLE_DIAMETER * game.config.gap.size.ideal;
}

} // namespace

double CannonGapComponent::gapError(const World& field)
{
    const double gap = field.cannonRay.p.y - C::BUBBLE_RADIUS - field.proxy.maxY;
    // With a wanted gap of 12, a measured 11.7 rounds to 12 and needs no move, while 11.4 rounds
    // to 11 and gives an error of 1.
    return wantedGap(*field.game) - std::floor(gap + 0.5);
}

void CannonGapComponent::init()
{
    game->subscribe(*this, {Game::MSG_ON_ROUND_GET_READY, Game::MSG_ON_BULLET_SNAP});
}

void CannonGapComponent::onMessage(Message& message)
{
    if (message.type == Game::MSG_ON_ROUND_GET_READY)
        placeCannon();
    else if (message.type == Game::MSG_ON_BULLET_SNAP)
        correctGap();
}

void CannonGapComponent::placeCannon()
{
    world->cannonRay.p.y += wantedGap(*game);
    const bool fits = world->isTopLineVisible();
    if (fits)
        world->cannonRay.p.y -= world->viewTop();
    world->planeCollision->syncPlanes();

    if (fits) {
        enter(State::Idle);
        return;
    }

    // The descent starts with the whole grid above the window.
    const double height = world->focalPoint.y / world->zoom;
    move(-height, game->config.gap.duration.decrementExtra, EASE_INTRO);
    // Has to follow move(), which takes the start from the cannon's present place. Placed at 50
    // with a height of 30, the cannon starts at 80 and travels -30, back to 50.
    mStartY += height;
    disableInput();
}

void CannonGapComponent::correctGap()
{
    if (world->countBubbles() == 0) {
        game->unsubscribe(*this);
        enter(State::Idle);
        return;
    }

    const double error = gapError(*world);
    if (error > 0) {
        move(error, game->config.gap.duration.increment, EASE_INCREMENT);
        disableInput();
    } else if (error < 0) {
        // Both values are negative when there is room to descend, so the larger is the shorter
        // way. An error of -6 with the view's top at 4 gives -4, which leaves the ceiling at the
        // window's edge.
        descend(std::max(error, -world->viewTop()));
    }
}

void CannonGapComponent::descend(double distance)
{
    const auto& duration = game->config.gap.duration;
    if (std::abs(distance) < MIN_TRAVEL) {
        enter(State::Idle);
        enableInput();
    } else if (mState == State::Moving) {
        // A descent that catches a move under way takes over from the current height at once,
        // without a wait or a new hold on input.
        move(distance, duration.decrement, EASE_DECREMENT_UNDER_WAY);
    } else {
        // The shot's bubbles go first.
        move(distance, duration.decrement, EASE_DECREMENT_FROM_REST);
        mWaitingPeriod = {duration.wait + world->solver->solution.duration};
        // Has to come after move(), which enters Moving. The move is then fully set up, but its
        // interval stands still until the wait is over.
        enter(State::Waiting);
        disableInput();
    }
}

void CannonGapComponent::moveUp(Callback onEnd)
{
    // A shot that lands meanwhile must not replace this move.
    game->unsubscribe(*this);
    tickEnabled = true;
    mOnTween = std::move(onEnd);
    move(C::BUBBLE_DIAMETER * world->countVisibleRows(), MOVE_UP_SECONDS, EASE_MOVE_UP);
}

void CannonGapComponent::move(double distance, double duration, Ease ease)
{
    mStartY = world->cannonRay.p.y;
    mTravelDistance = distance;
    mInterval = {duration};
    mInterpolation = ease;
    enter(State::Moving);
}

void CannonGapComponent::onTick(double dt)
{
    if (mState == State::Moving) {
        advanceMove(dt);
    } else if (mState == State::Waiting && mWaitingPeriod.advance(dt) == 1) {
        // Input comes back as this descent begins, not when it ends.
        enableInput();
        enter(State::Moving);
    }
}

void CannonGapComponent::advanceMove(double dt)
{
    const double progress = mInterval.advance(dt);
    world->cannonRay.p.y = mStartY + mTravelDistance * mInterpolation(progress);
    world->planeCollision->syncPlanes();
    if (progress < 1)
        return;

    if (game->waitForDescendBeforeEnablingInput)
        enableInput();
    enter(State::Idle);
    // Last, because it may replace the world that this belongs to.
    if (const Callback onEnd = std::exchange(mOnTween, nullptr))
        onEnd();
}

void CannonGapComponent::enter(State state)
{
    mState = state;
    // Waiting counts as busy too, so the flag stays false from the snap until the descent is over.
    game->isGapIdle = state == State::Idle;
}

void CannonGapComponent::disableInput()
{
    game->waitForDescendBeforeEnablingInput = true;
    game->inputEnabled = false;
}

void CannonGapComponent::enableInput()
{
    game->releaseInput();
}

} // namespace plinkaroo
