/*
 * Steps through the end of a level as a state machine. Each advance() adds to the time spent in
 * the state and asks isWaitOver(); once the wait is over, proceed() does the state's work and
 * enters the next one. Steps with nothing to do are skipped: a lost level reaches the banner
 * without a drop, and Done without rain. start() has to come first, because a new sequence is
 * already Done.
 */
#include "game/level/GameOverSequence.h"

#include "app/Plinkaroo.h"
#include "game/Game.h"
#include "game/cannon/CannonObject.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {

bool GameOverSequence::advance(double dt)
{
    mPassedTime += dt;
    // At most one proceed() runs in a call, so a state whose condition already holds still lasts
    // until the next call.
    if (isWaitOver())
        proceed();
    return mGameOverState == State::Done;
}

bool GameOverSequence::isWaitOver() const
{
    const Config& config = mGame.config;
    const World& world = *mGame.world;
    switch (mGameOverState) {
    // Points that arrive late can decide a level while the next shot is already on its way.
    case State::AwaitField: return world.countBubblesToSolve() == 0 && !world.cannon->bullet;
    case State::AwaitCamera: return mGame.isGapIdle;
    case State::BeforeDrop: return mPassedTime > config.rain.delay.before;
    case State::AfterDrop: return mPassedTime > config.rain.delay.after;
    case State::Banner: return mGame.gameOverMessageComplete;
    case State::Rain: return mPassedTime > mBubbleRainDelayNextBubble;
    case State::AwaitRain: return world.countAirborneBubbles() == 0;
    case State::Victory: return mPassedTime > config.princess.levelPassDelay;
    // Nothing is left to wait for, so advance() goes on returning true until the next start().
    case State::Done: break;
    }
    return false;
}

void GameOverSequence::proceed()
{
    switch (mGameOverState) {
    case State::AwaitField: enter(State::AwaitCamera); break;
    case State::AwaitCamera: beginFinale(); break;
    case State::BeforeDrop: dropBubbles(); break;
    case State::AfterDrop: showBanner(); break;
    case State::Banner: beginRain(); break;
    case State::Rain: launchRainBubble(); break;
    case State::AwaitRain: celebrate(); break;
    case State::Victory: enter(State::Done); break;
    case State::Done: break;
    }
}

void GameOverSequence::enter(State state)
{
    mGameOverState = state;
    // Also when Rain enters itself, so that each delay counts from the last launch.
    mPassedTime = 0;
}

void GameOverSequence::beginFinale()
{
    if (mGame.levelPass && mGame.world->countVisibleBubbles() > 0) {
        enter(State::BeforeDrop);
        return;
    }
    showBanner();
    mGame.notify(Game::MSG_ON_SHOW_GAME_OVER_MESSAGE);
}

void GameOverSequence::dropBubbles()
{
    mGame.playSfx(res::DROP_ALL_BUBBLES);
    mGame.world->dropVisibleBubbles();
    enter(State::AfterDrop);
}

void GameOverSequence::showBanner()
{
    mGame.world->showGameOverMessage();
    enter(State::Banner);
}

void GameOverSequence::beginRain()
{
    if (!mGame.levelPass || mGame.numMovesLeft == 0) {
        celebrate();
        return;
    }
    // No delay before the first bubble: with 3 moves left, one launches on the next tick, two more
    // follow after random delays, and then AwaitRain begins.
    mBubbleRainDelayNextBubble = 0;
    enter(State::Rain);
}

void GameOverSequence::launchRainBubble()
{
    const auto& frequency = mGame.config.rain.frequency;
    mBubbleRainDelayNextBubble = unseeded().real(frequency.min, frequency.max);
    --mGame.numMovesLeft;
    mGame.notify(Game::MSG_ON_BULLET_RAIN);
    enter(mGame.numMovesLeft > 0 ? State::Rain : State::AwaitRain);
}

void GameOverSequence::celebrate()
{
    if (!mGame.levelPass || !Plinkaroo::extra) {
        enter(State::Done);
        return;
    }
    mGame.notify(Game::MSG_ON_LEVEL_PASS_WAIT);
    enter(State::Victory);
}

} // namespace plinkaroo
